/*
 * Converts between text and floating-point numbers, with one of two sets of definitions chosen at
 * compile time. Where the library announces floating-point charconv support, the calls pass
 * straight through. Otherwise both parseFloat overloads go through parseWith, which first rejects
 * forms that only strtod accepts, then parses a terminated copy and translates the outcome into a
 * from_chars_result.
 */
#include "platform/core/number_text.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <system_error>

namespace engine {

#if defined(__cpp_lib_to_chars)

std::from_chars_result parseFloat(const char* first, const char* last, double& out) { return std::from_chars(first, last, out); }

std::from_chars_result parseFloat(const char* first, const char* last, float& out) { return std::from_chars(first, last, out); }

std::to_chars_result formatGeneral(char* first, char* last, double value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::general, precision);
}

#else

namespace {

// What strtod takes beyond std::from_chars: blanks, a plus sign and hexadecimal.
bool takenByStrtodOnly(const char* first, const char* last) {
    if (first == last) return true;
    const char* p = first;
    if (*p == '-') ++p;
    if (p == last) return true;
    if (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v' || *p == '+') return true;
    return *p == '0' && p + 1 != last && (p[1] == 'x' || p[1] == 'X');
}

template <class T, class Parse>
std::from_chars_result parseWith(const char* first, const char* last, T& out, Parse parse) {
    if (takenByStrtodOnly(first, last)) return {first, std::errc::invalid_argument};
    const std::string text(first, last);  // strtod wants a terminated string
    char* end = nullptr;
    // strtod does not reset errno on success, so an old ERANGE would otherwise be taken for this
    // call's.
    errno = 0;
    const T value = parse(text.c_str(), &end);
    const std::size_t taken = static_cast<std::size_t>(end - text.c_str());
    if (taken == 0) return {first, std::errc::invalid_argument};
    // ERANGE may also come with a tiny but usable subnormal result, which is kept; only infinity,
    // as from 1e999, or zero counts as out of range, and then out stays untouched.
    if (errno == ERANGE && (std::isinf(value) || value == T(0))) return {first + taken, std::errc::result_out_of_range};
    out = value;
    return {first + taken, std::errc()};
}

}  // namespace

std::from_chars_result parseFloat(const char* first, const char* last, double& out) {
    return parseWith(first, last, out, [](const char* s, char** e) { return std::strtod(s, e); });
}

std::from_chars_result parseFloat(const char* first, const char* last, float& out) {
    return parseWith(first, last, out, [](const char* s, char** e) { return std::strtof(s, e); });
}

std::to_chars_result formatGeneral(char* first, char* last, double value, int precision) {
    const int size = static_cast<int>(last - first);
    const int n = std::snprintf(first, static_cast<std::size_t>(size), "%.*g", precision, value);
    // snprintf also writes a terminating zero, so the buffer needs one byte more than the text:
    // 1.25 fits in five bytes, not in four.
    if (n < 0 || n >= size) return {last, std::errc::value_too_large};
    return {first + n, std::errc()};
}

#endif

}  // namespace engine
