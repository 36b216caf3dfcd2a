#pragma once

#include <string>

// text with the characters that cannot stand in XML text or a quoted attribute as they are
// (< > & " ') written as entities.
std::string EscapeXml(const std::string &text);
