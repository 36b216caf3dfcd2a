/*
 * Loads small XML files through LoadXML and checks the parsed nodes, the entity decoding and what
 * the caller's text pointer holds after a failure.
 */
#include "utils/LoadXML.h"

#include "tests/common/TestFileSystem.h"

#include <SDL.h>
#include <gtest/gtest.h>

TEST(LoadXMLTest, ParsesInPlaceOrFailsWithoutText)
{
	TestFileSystem fileSystem;
	ASSERT_TRUE(fileSystem.IsReady());
	ASSERT_TRUE(fileSystem.WriteFile("good.xml", "<panel name=\"a &amp; b\"><child/></panel>"));
	ASSERT_TRUE(fileSystem.WriteFile("bad.xml", "<panel><child></panel>"));
	ASSERT_TRUE(fileSystem.WriteFile("empty.xml", ""));

	char *text = nullptr;
	rapidxml::xml_document<> document;
	ASSERT_TRUE(LoadXML("good.xml", text, document));
	ASSERT_NE(text, nullptr);
	rapidxml::xml_node<> *panel = document.first_node("panel");
	ASSERT_NE(panel, nullptr);
	EXPECT_STREQ(panel->first_attribute("name")->value(), "a & b");
	EXPECT_NE(panel->first_node("child"), nullptr);
	// The nodes point into this text, because it was parsed in place, so it is freed only after
	// the last look at them.
	SDL_free(text);

	for (const char *path : { "bad.xml", "missing.xml" }) {
		SCOPED_TRACE(path);
		rapidxml::xml_document<> failed;
		// A non-null start value shows that LoadXML itself sets the pointer to null when it fails.
		text = reinterpret_cast<char *>(1);
		EXPECT_FALSE(LoadXML(path, text, failed));
		EXPECT_EQ(text, nullptr);
	}
	// An empty file is a document without nodes, which callers find lacking on their own.
	rapidxml::xml_document<> empty;
	ASSERT_TRUE(LoadXML("empty.xml", text, empty));
	EXPECT_EQ(empty.first_node(), nullptr);
	SDL_free(text);
}
