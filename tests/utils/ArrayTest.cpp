#include "utils/array.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Counts live objects, so leaks and double destruction show up as a wrong count.
struct Tracked
{
	static int live;
	std::string text;

	Tracked(const char *t = "") : text(t) { ++live; }
	Tracked(const Tracked &other) : text(other.text) { ++live; }
	Tracked(Tracked &&other) noexcept : text(std::move(other.text)) { ++live; }
	Tracked &operator=(const Tracked &) = default;
	Tracked &operator=(Tracked &&) = default;
	~Tracked() { --live; }
	bool operator==(const Tracked &other) const { return text == other.text; }
};
int Tracked::live = 0;

std::vector<std::string> Contents(const array<Tracked> &values)
{
	std::vector<std::string> result;
	for (const Tracked &value : values) {
		result.push_back(value.text);
	}
	return result;
}

using Strings = std::vector<std::string>;

} // namespace

TEST(ArrayTest, InsertAndRemoveKeepOrder)
{
	{
		array<Tracked> values;
		values.add("b");
		values.insert("a", 0);
		values.add("d");
		values.insert("c", 2);
		values.insert("e", values.length());
		EXPECT_EQ(Contents(values), (Strings{ "a", "b", "c", "d", "e" }));

		values.add("b");
		EXPECT_TRUE(values.remove("b"));
		EXPECT_EQ(Contents(values), (Strings{ "a", "c", "d", "e", "b" }));
		EXPECT_FALSE(values.remove("x"));
		values.removeAt(0);
		values.removeAt(values.length() - 1);
		EXPECT_EQ(Contents(values), (Strings{ "c", "d", "e" }));
		EXPECT_EQ(values.find("e"), 2);
		EXPECT_EQ(values.find("a"), -1);
		EXPECT_EQ(Tracked::live, 3);

		values.clear();
		EXPECT_EQ(values.length(), 0u);
		EXPECT_EQ(Tracked::live, 0);
		values.add("again");
		EXPECT_EQ(Contents(values), (Strings{ "again" }));
	}
	EXPECT_EQ(Tracked::live, 0);
}

// Appending or inserting one of the array's own elements must survive the storage moving.
TEST(ArrayTest, AddingOwnElementAcrossGrowth)
{
	array<Tracked> values;
	values.add("x");
	for (int i = 0; i < 10; ++i) {
		values.add(values[0]);
		values.insert(values[values.length() - 1], 0);
	}
	EXPECT_EQ(values.length(), 21u);
	for (const Tracked &value : values) {
		EXPECT_EQ(value.text, "x");
	}
}

TEST(ArrayTest, CopiesAreIndependent)
{
	array<Tracked> original;
	original.add("one");
	original.add("two");
	array<Tracked> copy(original);
	copy[0].text = "changed";
	copy.add("three");
	EXPECT_EQ(Contents(original), (Strings{ "one", "two" }));

	original = copy;
	EXPECT_EQ(Contents(original), (Strings{ "changed", "two", "three" }));
	// Through a reference, as self-assignment happens in real code (and compilers warn otherwise).
	array<Tracked> &self = original;
	original = self;
	EXPECT_EQ(original.length(), 3u);

	array<Tracked> moved(std::move(copy));
	EXPECT_EQ(copy.length(), 0u);
	EXPECT_EQ(moved.length(), 3u);
}

// A copy into storage that already holds enough reuses it: the old elements must all be destroyed
// and the new ones made, whether the copy is shorter or longer than what was there.
TEST(ArrayTest, CopyingIntoUsedStorage)
{
	{
		array<Tracked> target;
		for (const char *text : { "a", "b", "c", "d" }) {
			target.add(text);
		}
		array<Tracked> shorter;
		shorter.add("x");
		target = shorter;
		EXPECT_EQ(Contents(target), (Strings{ "x" }));
		EXPECT_EQ(Tracked::live, 2);

		array<Tracked> longer;
		for (const char *text : { "p", "q", "r" }) {
			longer.add(text);
		}
		target = longer;
		EXPECT_EQ(Contents(target), (Strings{ "p", "q", "r" }));
		EXPECT_EQ(Tracked::live, 7);
	}
	EXPECT_EQ(Tracked::live, 0);
}

TEST(ArrayDeathTest, IndexPastTheEndStopsTheProgram)
{
	array<int> values;
	values.add(1);
	EXPECT_DEATH(values[1], "index 1 out of range");
	EXPECT_DEATH(values.removeAt(5), "out of range");
	EXPECT_DEATH(values.insert(2, 3), "out of range");
}
