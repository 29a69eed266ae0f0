#pragma once

#include <locale>
#include <optional>
#include <string>
#include <string_view>

namespace klyuchik {

// Reads a text as a decimal number: blanks (code 32 only) before and after, an optional "+" or
// "-", digits with at most one decimal separator, and an optional exponent ("E" or "e", an
// optional sign, at least one digit). Digits are "0" to "9" only. A lone separator, signed or not,
// reads as 0. Any other text is not a number, nor is a value beyond the range of long double
// (an underflow to zero or a subnormal value is a number). `separator` is one character in
// UTF-8; an empty one stands for ".".
std::optional<long double> ReadDecimalNumber(std::string_view text, std::string_view separator);

// As ReadDecimalNumber, throwing NotANumberError for a text that is not a number.
long double TextToNumber(std::string_view text, std::string_view separator);

// The decimal separator of a locale in UTF-8, "." where the locale gives none.
std::string DecimalSeparatorOf(const std::locale& locale);

// The decimal separator of the player's locale settings (LC_ALL, LC_NUMERIC, LANG), "." when
// they name no usable locale. Reads the environment and changes no global locale.
std::string LocaleDecimalSeparator();

}  // namespace klyuchik
