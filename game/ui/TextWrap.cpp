#include "game/ui/TextWrap.h"

namespace {

bool IsSign(const std::string &text, size_t begin, size_t end)
{
	static const char *const kSigns[] = { "+", "=", "\xE2\x88\x92", "\xC3\x97", "\xC3\xB7" };
	for (const char *sign : kSigns) {
		if (text.compare(begin, end - begin, sign) == 0) {
			return true;
		}
	}
	return false;
}

// The end of the word that starts at begin: the next space or line break, or the end of the text.
size_t WordEnd(const std::string &text, size_t begin)
{
	const size_t end = text.find_first_of(" \n", begin);
	return end == std::string::npos ? text.size() : end;
}

}

std::string KeepEquationsTogether(const std::string &text)
{
	std::string result;
	result.reserve(text.size() + 16);
	size_t begin = 0;
	bool lastIsSign = false;
	for (;;) {
		const size_t end = WordEnd(text, begin);
		const bool isSign = IsSign(text, begin, end);
		if (begin > 0) {
			// The separator before this word.
			const bool bind = text[begin - 1] == ' ' && (lastIsSign || isSign);
			result += bind ? "\xC2\xA0" : text.substr(begin - 1, 1);
		}
		result.append(text, begin, end - begin);
		if (end == text.size()) {
			return result;
		}
		lastIsSign = isSign;
		begin = end + 1;
	}
}
