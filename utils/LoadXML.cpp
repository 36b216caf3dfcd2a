#include "utils/LoadXML.h"

#include "utils/PhysFSStream.h"

bool LoadXML(const char *path, char *&text, rapidxml::xml_document<> &document)
{
	text = LoadFile(path);
	if (!text) {
		return false;
	}
	// The parser reports malformed input only by throwing; nothing else in the program throws.
	try {
		document.parse<rapidxml::parse_default>(text);
	} catch (const rapidxml::parse_error &) {
		document.clear();
		SDL_free(text);
		text = nullptr;
		return false;
	}
	return true;
}
