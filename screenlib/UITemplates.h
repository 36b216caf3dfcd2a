#pragma once

#include "utils/HashTable.h"
#include "utils/array.h"

#include "rapidxml/rapidxml.hpp"

// Template nodes of UI files by their "templateName" (matched without regard to case). A node
// with a "template" attribute is loaded from that template first, then from itself. The file
// texts are kept because the parsed nodes point into them.
class UITemplates
{
public:
	UITemplates();
	~UITemplates();
	UITemplates(const UITemplates &) = delete;
	UITemplates &operator=(const UITemplates &) = delete;

	// Parses a template file from the data file system and enters its root's children; entries
	// without "templateName" are skipped with a warning. False if the file can't be read or parsed.
	bool Load(const char *fileName);
	// The template node named name, or null.
	rapidxml::xml_node<> *GetTemplate(const char *name) const;
	// The template named by node's "template" attribute, or null (no attribute, unknown name).
	rapidxml::xml_node<> *GetTemplateFor(rapidxml::xml_node<> *node) const;

private:
	struct File {
		char *text;
		rapidxml::xml_document<> *document;
	};
	array<File> m_files;
	HashTable<rapidxml::xml_node<> *> m_hashTable;
};
