/*
 * Checks the string-keyed HashTable from outside: the hash of known keys, how keys are compared,
 * growth, and the release callback a table may be given. Release counts its calls for each value
 * in gReleased, which outlives the tables, so a test can still inspect it once a table is
 * destroyed. The tests share that map, so one that uses it clears it before building its table.
 */
#include "utils/HashTable.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

std::map<int, int> gReleased;

void Release(int value)
{
	++gReleased[value];
}

} // namespace

TEST(HashTableTest, HashOfKnownKeys)
{
	EXPECT_EQ(HashTable<int>::Hash(""), 5381u);
	// Each character multiplies the hash by 33 and is then XORed in: "a" gives 177573 ^ 97 =
	// 177604, and "ab" gives (177604 * 33) ^ 98 = 5860902.
	EXPECT_EQ(HashTable<int>::Hash("a"), (5381u * 33) ^ 'a');
	EXPECT_EQ(HashTable<int>::Hash("ab"), (((5381u * 33) ^ 'a') * 33) ^ 'b');
}

TEST(HashTableTest, KeysAreCaseSensitiveAndCopied)
{
	HashTable<int> table;
	char key[] = "Key";
	table.Insert(key, 1);
	table.Insert("key", 2);
	// Changing the caller's buffer after the insert must not rename the entry: "Key" is still
	// found and "Xey" is not.
	key[0] = 'X';
	int value = 0;
	EXPECT_TRUE(table.Find("Key", &value));
	EXPECT_EQ(value, 1);
	EXPECT_TRUE(table.Find("key", &value));
	EXPECT_EQ(value, 2);
	EXPECT_FALSE(table.Find("Xey", nullptr));
	EXPECT_FALSE(table.Find("KEY", nullptr));
	EXPECT_EQ(table.Count(), 2u);
}

TEST(HashTableTest, EveryValueLeavingIsReleasedOnce)
{
	gReleased.clear();
	{
		HashTable<int> table(Release);
		table.Insert("a", 1);
		table.Insert("a", 2); // replaces 1
		table.Insert("b", 3);
		table.Insert("c", 4);
		EXPECT_EQ(table.Count(), 3u);
		EXPECT_TRUE(table.Remove("b"));
		EXPECT_FALSE(table.Remove("b"));
		EXPECT_EQ((std::map<int, int>{ { 1, 1 }, { 3, 1 } }), gReleased);
		table.Clear();
		EXPECT_EQ(table.Count(), 0u);
		table.Insert("d", 5); // left for the destructor
	}
	EXPECT_EQ((std::map<int, int>{ { 1, 1 }, { 2, 1 }, { 3, 1 }, { 4, 1 }, { 5, 1 } }), gReleased);
}

// Enough keys that every bucket chains several, removed from the middle of chains.
TEST(HashTableTest, ManyKeysMatchAReferenceMap)
{
	HashTable<int> table;
	std::map<std::string, int> reference;
	for (int i = 0; i < 2000; ++i) {
		std::string key = "key" + std::to_string(i);
		table.Insert(key.c_str(), i);
		reference[key] = i;
	}
	// Removes 667 of the 2000 keys, leaving 1333 on which the walk and the count must agree.
	for (int i = 0; i < 2000; i += 3) {
		std::string key = "key" + std::to_string(i);
		EXPECT_TRUE(table.Remove(key.c_str()));
		reference.erase(key);
	}
	std::map<std::string, int> visited;
	table.ForEach([&visited](const char *key, const int &value) { visited[key] = value; });
	EXPECT_EQ(visited, reference);
	EXPECT_EQ(table.Count(), reference.size());
}

// The table grows with what it holds: every key of a large table is found, and removing and
// clearing reach every entry wherever growing moved it.
TEST(HashTableTest, LargeTablesFindEveryKey)
{
	gReleased.clear();
	HashTable<int> table(Release);
	const int count = 100000;
	for (int i = 0; i < count; ++i) {
		table.Insert(("key" + std::to_string(i)).c_str(), i);
	}
	EXPECT_EQ(table.Count(), (unsigned)count);
	for (int i = 0; i < count; i += 2) {
		int value = -1;
		ASSERT_TRUE(table.Find(("key" + std::to_string(i)).c_str(), &value)) << i;
		EXPECT_EQ(value, i);
		EXPECT_TRUE(table.Remove(("key" + std::to_string(i + 1)).c_str())) << i;
	}
	unsigned visited = 0;
	table.ForEach([&visited](const char *, const int &value) { visited += (value % 2 == 0); });
	EXPECT_EQ(visited, (unsigned)count / 2);
	table.Clear();
	EXPECT_EQ(table.Count(), 0u);
	// The map's size counts distinct values: the odd ones were released by Remove, the even ones
	// by Clear.
	EXPECT_EQ(gReleased.size(), (size_t)count);
	EXPECT_FALSE(table.Find("key0", nullptr));
}
