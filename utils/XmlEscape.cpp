/*
 * Escapes text for XML in one pass, so the entities' own ampersands are not escaped again.
 */
#include "utils/XmlEscape.h"

std::string EscapeXml(const std::string &text)
{
	std::string out;
	// Only a minimum: "&" alone grows to five characters.
	out.reserve(text.size());
	for (char c : text) {
		switch (c) {
		case '<': out += "&lt;"; break;
		case '>': out += "&gt;"; break;
		case '&': out += "&amp;"; break;
		case '"': out += "&quot;"; break;
		case '\'': out += "&apos;"; break;
		default: out += c; break;
		}
	}
	return out;
}
