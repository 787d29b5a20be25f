#pragma once
// Floating-point numbers to and from text in the "C" form (a dot, no locale), as std::from_chars
// and std::to_chars do. Standard libraries without the floating-point overloads of those (libc++
// 13, used by the browser build) get the same results through strtod and snprintf.

#include <charconv>

namespace engine {

// Like std::from_chars(first, last, out) with std::chars_format::general: no leading blanks,
// no '+', no hexadecimal; `ptr` is the first character not taken.
std::from_chars_result parseFloat(const char* first, const char* last, double& out);
std::from_chars_result parseFloat(const char* first, const char* last, float& out);

// Like std::to_chars(first, last, value, std::chars_format::general, precision) (printf's %g).
std::to_chars_result formatGeneral(char* first, char* last, double value, int precision);

}  // namespace engine
