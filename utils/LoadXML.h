#pragma once

#include <rapidxml/rapidxml.hpp>

// Reads the file at path (virtual file system) and parses it in place into document with the
// default parse flags. On success text receives the file's contents, which the caller owns: the
// names and values of the document point into it, so it must outlive the document's use and is
// then freed with SDL_free. On failure (file unreadable or malformed XML) text is null and false is
// returned; the parser's own message is not reported.
bool LoadXML(const char *path, char *&text, rapidxml::xml_document<> &document);
