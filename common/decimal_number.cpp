#include "common/decimal_number.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>
#include <sstream>

#include "common/not_a_number_error.h"
#include "common/text.h"

namespace klyuchik {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Checks the grammar and rewrites a number as plain ASCII with "." as the separator and no "+"
// before the mantissa, so that the conversion below never decides what is a number.
class NumberGrammar {
  public:
    NumberGrammar(std::string_view text, std::string_view separator)
        : text_(text), separator_(separator.empty() ? "." : separator) {}

    std::optional<std::string> Normalised() {
        SkipBlanks();
        std::string number;
        if (Next() == '-') {
            number += '-';
        }
        if (Next() == '+' || Next() == '-') {
            ++at_;
        }
        std::string whole;
        std::string fraction;
        TakeDigits(whole);
        const bool has_separator = text_.substr(at_).starts_with(separator_);
        if (has_separator) {
            at_ += separator_.size();
            TakeDigits(fraction);
        }
        if (whole.empty() && fraction.empty() && !has_separator) {
            return std::nullopt;
        }
        number += whole.empty() ? "0" : whole;
        if (!fraction.empty()) {
            number += '.' + fraction;
        }
        if (Next() == 'E' || Next() == 'e') {
            ++at_;
            number += 'e';
            if (Next() == '+' || Next() == '-') {
                number += text_[at_++];
            }
            if (!TakeDigits(number)) {
                return std::nullopt;
            }
        }
        SkipBlanks();
        if (at_ != text_.size()) {
            return std::nullopt;
        }
        return number;
    }

  private:
    // The byte at the cursor, NUL at the end (a NUL inside the text matches no rule either).
    char Next() const { return at_ < text_.size() ? text_[at_] : '\0'; }

    void SkipBlanks() {
        while (Next() == ' ') {
            ++at_;
        }
    }

    bool TakeDigits(std::string& out) {
        const std::size_t from = at_;
        while (IsDigit(Next())) {
            ++at_;
        }
        out.append(text_.substr(from, at_ - from));
        return at_ > from;
    }

    std::string_view text_;
    std::string_view separator_;
    std::size_t at_ = 0;
};

// Converts a normalised number in the classic locale, whatever the program's locale is. The
// stream fails on a value beyond the range of long double; an underflow gives zero or a
// subnormal value and succeeds. (libstdc++'s from_chars for long double rejects both.)
std::optional<long double> ConvertNormalised(const std::string& number) {
    std::istringstream in(number);
    in.imbue(std::locale::classic());
    long double value = 0;
    in >> value;
    if (in.fail() || in.peek() != std::istringstream::traits_type::eof()) {
        return std::nullopt;
    }
    return value;
}

// A locale's decimal point in UTF-8, "." for none.
std::string SeparatorOfPoint(wchar_t point) {
    if (point == L'\0') {
        return ".";
    }
    std::string separator;
    AppendUtf8(separator, static_cast<char32_t>(point));
    return separator;
}

}  // namespace

std::optional<long double> ReadDecimalNumber(std::string_view text, std::string_view separator) {
    const std::optional<std::string> number = NumberGrammar(text, separator).Normalised();
    if (!number) {
        return std::nullopt;
    }
    return ConvertNormalised(*number);
}

long double TextToNumber(std::string_view text, std::string_view separator) {
    const std::optional<long double> value = ReadDecimalNumber(text, separator);
    if (!value) {
        throw NotANumberError(text);
    }
    return *value;
}

std::string DecimalSeparatorOf(const std::locale& locale) {
    // The wide facet gives the whole character; the narrow one holds only the first byte of a
    // separator such as U+066B, which takes two bytes in UTF-8.
    return SeparatorOfPoint(std::use_facet<std::numpunct<wchar_t>>(locale).decimal_point());
}

std::string LocaleDecimalSeparator() {
    // Only the numeric category is read, through the C library, from where libstdc++'s
    // numpunct<wchar_t> takes its decimal point too. std::locale("") would build every facet of
    // every category first, about 0.2 MB of the program's memory from its start.
    const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", locale_t{});
    if (numeric == locale_t{}) {
        // The environment names a locale that is not installed or not valid.
        return ".";
    }
    // glibc gives the wide character in place of a pointer, as libstdc++ reads it.
    const char* item = nl_langinfo_l(_NL_NUMERIC_DECIMAL_POINT_WC, numeric);
    wchar_t point = L'\0';
    std::memcpy(&point, &item, sizeof point);
    freelocale(numeric);
    return SeparatorOfPoint(point);
}

}  // namespace klyuchik
