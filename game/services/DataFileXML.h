#pragma once

#include <SDL.h>

#include <rapidxml/rapidxml.hpp>

// Reading the game's data files: element names are matched exactly, attribute names without
// regard to case.

// The value of node's attribute with that name, or null when it is absent.
inline const char *GetDataAttribute(rapidxml::xml_node<> *node, const char *name)
{
	rapidxml::xml_attribute<> *attribute = node->first_attribute(name, 0, false);
	return attribute ? attribute->value() : nullptr;
}

// The next element named exactly name among node and its following siblings, or null.
inline rapidxml::xml_node<> *FindDataElement(rapidxml::xml_node<> *node, const char *name)
{
	for (; node; node = node->next_sibling()) {
		// Names end in NUL: documents are parsed with the default flags.
		if (node->type() == rapidxml::node_element && SDL_strcmp(node->name(), name) == 0) {
			return node;
		}
	}
	return nullptr;
}
