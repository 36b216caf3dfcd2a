/*
 * Looks up elements and attributes in a parsed UI file and converts their text. The Load functions
 * all go through GetAttributeValue and touch the caller's value only when the attribute is
 * present, so defaults set beforehand survive.
 */
#include "screenlib/UIXML.h"

#include <SDL.h>

rapidxml::xml_node<> *FindChildNode(rapidxml::xml_node<> *node, const char *name)
{
	// A length of 0 makes rapidxml measure the name itself; false turns off case-sensitive
	// matching.
	return node->first_node(name, 0, false);
}

rapidxml::xml_attribute<> *FindAttribute(rapidxml::xml_node<> *node, const char *name)
{
	return node->first_attribute(name, 0, false);
}

const char *GetAttributeValue(rapidxml::xml_node<> *node, const char *name)
{
	rapidxml::xml_attribute<> *attribute = FindAttribute(node, name);
	return attribute ? attribute->value() : nullptr;
}

bool ParseBool(const char *value)
{
	// Only the first character counts: "no" reads as true, "false" and "0" as false.
	return *value != '\0' && *value != '0' && *value != 'F' && *value != 'f';
}

int ParseNumber(const char *value)
{
	static const long kMaxNumber = 100000;
	// Base 0 follows the prefix: "0x10" is 16 and "010" is 8. Text without a number gives 0.
	long number = SDL_strtol(value, nullptr, 0);
	if (number < -kMaxNumber || number > kMaxNumber) {
		SDL_Log("Warning: Number %s out of range, %ld used", value, number < 0 ? -kMaxNumber : kMaxNumber);
		number = number < 0 ? -kMaxNumber : kMaxNumber;
	}
	return (int)number;
}

bool LoadBool(rapidxml::xml_node<> *node, const char *name, bool &value)
{
	const char *text = GetAttributeValue(node, name);
	if (!text) {
		return false;
	}
	value = ParseBool(text);
	return true;
}

bool LoadNumber(rapidxml::xml_node<> *node, const char *name, int &value)
{
	const char *text = GetAttributeValue(node, name);
	if (!text) {
		return false;
	}
	value = ParseNumber(text);
	return true;
}

bool LoadFloat(rapidxml::xml_node<> *node, const char *name, float &value)
{
	const char *text = GetAttributeValue(node, name);
	if (!text) {
		return false;
	}
	value = (float)SDL_strtod(text, nullptr);
	return true;
}

bool LoadString(rapidxml::xml_node<> *node, const char *name, char *&value)
{
	const char *text = GetAttributeValue(node, name);
	if (!text) {
		return false;
	}
	SDL_free(value);
	// The copy makes the string independent of the document's text.
	value = SDL_strdup(text);
	return true;
}
