#include "engine/core/FloatText.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace pw {

namespace {

template <class T>
T parsed(const char* text);
template <>
float parsed<float>(const char* text) {
    return std::strtof(text, nullptr);
}
template <>
double parsed<double>(const char* text) {
    return std::strtod(text, nullptr);
}

// digits x 10^exponent.
struct Decimal {
    std::uint64_t digits = 0;
    int exponent = 0;
};

// Written without a decimal point, so the reading does not depend on the locale.
template <class T>
bool readsBack(Decimal d, T value) {
    char text[48];
    char* at = std::to_chars(text, text + 24, d.digits).ptr;
    *at++ = 'e';
    at = std::to_chars(at, text + sizeof text - 1, d.exponent).ptr;
    *at = '\0';
    return parsed<T>(text) == value;
}

std::uint64_t powerOfTen(int n) {
    std::uint64_t p = 1;
    while (n-- > 0) p *= 10;
    return p;
}

// The decimal of `count` significant digits nearest to `value`, rounded by printf (exactly).
Decimal nearest(double value, int count) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", count - 1, value);
    Decimal d;
    const char* at = text;
    for (; *at != 'e'; ++at) {
        if (*at >= '0' && *at <= '9') d.digits = d.digits * 10 + static_cast<std::uint64_t>(*at - '0');
    }
    d.exponent = std::atoi(at + 1) - (count - 1);
    return d;
}

// A decimal of `count` digits that reads back, the nearest one first. Where the nearest does not,
// none does, except at a power of two: the gap below it is half the gap above, so a neighbour on the
// wide side may still read back.
template <class T>
std::optional<Decimal> readableWith(T value, int count) {
    const Decimal d = nearest(static_cast<double>(value), count);
    if (readsBack(d, value)) return d;
    int exponent = 0;
    if (std::frexp(value, &exponent) != T(0.5)) return std::nullopt;
    const Decimal up{d.digits + 1, d.exponent};
    if (readsBack(up, value)) return up;
    const Decimal down = d.digits == powerOfTen(count - 1) ? Decimal{d.digits * 10 - 1, d.exponent - 1}
                                                           : Decimal{d.digits - 1, d.exponent};
    if (readsBack(down, value)) return down;
    return std::nullopt;
}

// Once some count of digits reads back, every larger count does, so the fewest are found by halving.
template <class T>
Decimal shortestDecimal(T value) {
    int low = 1, high = std::numeric_limits<T>::max_digits10;
    std::optional<Decimal> best;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (auto d = readableWith(value, middle)) {
            best = d;
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    // With max_digits10 digits the nearest decimal always reads back.
    Decimal d = best ? *best : nearest(static_cast<double>(value), high);
    while (d.digits % 10 == 0) {
        d.digits /= 10;
        ++d.exponent;
    }
    return d;
}

// A positive finite value, fixed or scientific, whichever is shorter (fixed on a tie).
template <class T>
char* writeMagnitude(char* out, T value) {
    const Decimal d = shortestDecimal(value);
    char digits[24];
    const int n = static_cast<int>(std::to_chars(digits, digits + sizeof digits, d.digits).ptr - digits);
    const int x = d.exponent + n - 1;
    const int scientificSize = n + (n > 1 ? 1 : 0) + 2 + (std::abs(x) >= 100 ? 3 : 2);
    const int fixedSize = x < 0 ? n + 1 - x : (x + 1 >= n ? x + 1 : n + 1);
    if (fixedSize <= scientificSize) {
        if (x < 0) {
            *out++ = '0';
            *out++ = '.';
            out = std::fill_n(out, -x - 1, '0');
            return std::copy_n(digits, n, out);
        }
        // A whole number is written exactly, not as its shortest digits padded with zeros.
        if (x + 1 >= n) return out + std::snprintf(out, 32, "%.0f", static_cast<double>(value));
        out = std::copy_n(digits, x + 1, out);
        *out++ = '.';
        return std::copy(digits + x + 1, digits + n, out);
    }
    *out++ = digits[0];
    if (n > 1) {
        *out++ = '.';
        out = std::copy(digits + 1, digits + n, out);
    }
    *out++ = 'e';
    *out++ = x < 0 ? '-' : '+';
    if (std::abs(x) < 10) *out++ = '0';
    return std::to_chars(out, out + 4, std::abs(x)).ptr;
}

template <class T>
std::to_chars_result writeAny(char* first, char* last, T value) {
    char text[48];
    char* end = text;
    if (std::signbit(value)) *end++ = '-';
    const T magnitude = std::fabs(value);
    const auto put = [&end](const char* word) { end = std::copy_n(word, std::strlen(word), end); };
    if (std::isnan(value)) {
        put("nan");
    } else if (std::isinf(value)) {
        put("inf");
    } else if (magnitude == 0) {
        put("0");
    } else {
        end = writeMagnitude(end, magnitude);
    }
    const auto size = end - text;
    if (size > last - first) return {last, std::errc::value_too_large};
    return {std::copy_n(text, size, first), std::errc{}};
}

template <class T>
std::string textOf(T value) {
    char text[48];
    return std::string(text, writeShortest(text, text + sizeof text, value).ptr);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// [-]digits[.digits][(e|E)[+|-]digits], at least one mantissa digit. The number is handed on as
// digits and an exponent only, so the locale's decimal point plays no part.
template <class T>
std::optional<T> readAny(std::string_view text) {
    std::string plain;
    std::size_t i = 0;
    if (i < text.size() && text[i] == '-') plain += text[i++];
    bool anyDigit = false, nonZero = false;
    long long fractionDigits = 0;
    for (bool fraction = false; i < text.size(); ++i) {
        if (isDigit(text[i])) {
            plain += text[i];
            anyDigit = true;
            nonZero = nonZero || text[i] != '0';
            if (fraction) ++fractionDigits;
        } else if (text[i] == '.' && !fraction) {
            fraction = true;
        } else {
            break;
        }
    }
    if (!anyDigit) return std::nullopt;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        const bool negative = i < text.size() && text[i] == '-';
        if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
        if (i == text.size()) return std::nullopt;
        for (; i < text.size() && isDigit(text[i]); ++i) {
            // Far past any range already; kept from overflowing.
            exponent = std::min(exponent * 10 + (text[i] - '0'), 1'000'000LL);
        }
        if (negative) exponent = -exponent;
    }
    if (i != text.size()) return std::nullopt;
    plain += 'e';
    plain += std::to_string(exponent - fractionDigits);
    const T value = parsed<T>(plain.c_str());
    if (std::isinf(value) || (value == 0 && nonZero)) return std::nullopt;
    return value;
}

} // namespace

// The library's own writer where it has one: the same text, without the rounds of printing and
// reading back (a drag step writes three floats to the log).
#if defined(__cpp_lib_to_chars)
std::to_chars_result writeShortest(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::to_chars_result writeShortest(char* first, char* last, double value) { return std::to_chars(first, last, value); }
#else
std::to_chars_result writeShortest(char* first, char* last, float value) { return writeAny(first, last, value); }
std::to_chars_result writeShortest(char* first, char* last, double value) { return writeAny(first, last, value); }
#endif

std::string shortestText(float value) { return textOf(value); }
std::string shortestText(double value) { return textOf(value); }

namespace detail {

std::string portableShortestText(float value) {
    char text[48];
    return std::string(text, writeAny(text, text + sizeof text, value).ptr);
}
std::string portableShortestText(double value) {
    char text[48];
    return std::string(text, writeAny(text, text + sizeof text, value).ptr);
}

} // namespace detail

std::optional<float> readFloat(std::string_view text) { return readAny<float>(text); }
std::optional<double> readDouble(std::string_view text) { return readAny<double>(text); }

} // namespace pw
