#pragma once

#include "rapidxml/rapidxml.hpp"

// Reading UI files: element and attribute names match without regard to case; a boolean is false
// when empty or starting with "0", "F" or "f"; integers read like strtol with base 0 and reals
// like strtod.

// The first child element / attribute of node with that name, or null.
rapidxml::xml_node<> *FindChildNode(rapidxml::xml_node<> *node, const char *name);
rapidxml::xml_attribute<> *FindAttribute(rapidxml::xml_node<> *node, const char *name);
// The attribute's value, or null when it is absent.
const char *GetAttributeValue(rapidxml::xml_node<> *node, const char *name);

bool ParseBool(const char *value);
// An integer read like strtol with base 0 and bounded to -100000 to 100000 (a bounded value is
// logged): sizes, offsets and spacings are added up across a panel, and no screen needs more.
int ParseNumber(const char *value);

// Each reads the attribute into value and returns true when the attribute is present; value is
// left unchanged otherwise. Numbers are read with ParseNumber.
bool LoadBool(rapidxml::xml_node<> *node, const char *name, bool &value);
bool LoadNumber(rapidxml::xml_node<> *node, const char *name, int &value);
bool LoadFloat(rapidxml::xml_node<> *node, const char *name, float &value);
// value is an owned string (SDL_malloc'd or null): it is freed and replaced by a copy.
bool LoadString(rapidxml::xml_node<> *node, const char *name, char *&value);
