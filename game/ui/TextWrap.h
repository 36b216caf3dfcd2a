#pragma once

#include <string>

// The text with every space beside a lone sign (+ − × ÷ =) made a no-break space, so that wrapping
// never breaks an equation such as "5 + 2 = 7" over two lines.
std::string KeepEquationsTogether(const std::string &text);
