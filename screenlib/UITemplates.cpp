/*
 * Loads template files and answers look-ups by name. Load parses a file, keeps its document and
 * text in m_files, and enters pointers to its nodes in m_hashTable under lower-case keys;
 * GetTemplate lowers the requested name the same way before searching. The table therefore holds
 * nodes that belong to the documents in m_files, and both live as long as this object.
 */
#include "screenlib/UITemplates.h"
#include "screenlib/UIXML.h"
#include "utils/LoadXML.h"

// Template names match without regard to case: the table is keyed by the lower-case name.
// Returns an SDL_malloc'd copy, or null when out of memory.
static char *LowerCaseKey(const char *name)
{
	char *key = SDL_strdup(name);
	if (key) {
		SDL_strlwr(key);
	}
	return key;
}

UITemplates::UITemplates() = default;

UITemplates::~UITemplates()
{
	// The table's node pointers go first, then each document, and last the text that its nodes
	// point into.
	m_hashTable.Clear();
	for (File &file : m_files) {
		delete file.document;
		SDL_free(file.text);
	}
}

bool UITemplates::Load(const char *fileName)
{
	File file;
	file.document = new rapidxml::xml_document<>;
	if (!LoadXML(fileName, file.text, *file.document)) {
		delete file.document;
		return false;
	}
	m_files.add(file);

	rapidxml::xml_node<> *root = file.document->first_node();
	// A document without a root element is not an error: it simply adds no templates.
	if (!root) {
		return true;
	}
	for (rapidxml::xml_node<> *node = root->first_node(); node; node = node->next_sibling()) {
		if (node->type() != rapidxml::node_element) {
			continue;
		}
		const char *name = GetAttributeValue(node, "templateName");
		if (!name) {
			SDL_Log("Warning: UITemplate %s missing 'templateName'", node->name());
			continue;
		}
		char *key = LowerCaseKey(name);
		if (key) {
			m_hashTable.Insert(key, node);
			SDL_free(key);
		}
	}
	return true;
}

rapidxml::xml_node<> *UITemplates::GetTemplate(const char *name) const
{
	rapidxml::xml_node<> *node = nullptr;
	char *key = LowerCaseKey(name);
	if (key) {
		m_hashTable.Find(key, &node);
		SDL_free(key);
	}
	return node;
}

rapidxml::xml_node<> *UITemplates::GetTemplateFor(rapidxml::xml_node<> *node) const
{
	const char *name = GetAttributeValue(node, "template");
	return name ? GetTemplate(name) : nullptr;
}
