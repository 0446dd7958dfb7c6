#pragma once
// Floats and doubles as text, the same on every platform: the shortest decimal that reads back as
// the same number, laid out as the desktop's std::to_chars lays it out, and a strict reader of plain
// decimal numbers. Some C++ libraries (the browser build's) have no floating-point to_chars/from_chars.

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace pw {

/// Writes the shortest text that reads back as `value`: fixed or scientific, whichever is shorter
/// (fixed on a tie), "1e+10", "1.5e-07", "-0", "inf", "nan". Like to_chars: {last, value_too_large}
/// when it does not fit, nothing terminated.
std::to_chars_result writeShortest(char* first, char* last, float value);
std::to_chars_result writeShortest(char* first, char* last, double value);

std::string shortestText(float value);
std::string shortestText(double value);

namespace detail {
/// The writer of the libraries without floating-point to_chars, on every platform (for its tests).
std::string portableShortestText(float value);
std::string portableShortestText(double value);
} // namespace detail

/// The number when the whole text is one plain decimal ("-12.5", "3", ".5", "1e-3"), else nothing:
/// no spaces, no '+' in front, no hex, no "inf"/"nan", nothing past the type's range.
std::optional<float> readFloat(std::string_view text);
std::optional<double> readDouble(std::string_view text);

} // namespace pw
