// The decimal number reader on arbitrary text: it never crashes, accepts exactly what a small
// regular-expression model of the grammar accepts (within the range of long double), reads the
// value the C library reads, and reads a number the same with blanks around it.
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "common/decimal_number.h"
#include "common/not_a_number_error.h"
#include "fuzz/byte_reader.h"
#include "fuzz/fuzz_check.h"

namespace klyuchik::fuzz {
namespace {

// The separators a player's locale may give: one byte, two bytes (U+066B), and none at all.
constexpr std::string_view kSeparators[] = {".", ",", "\xD9\xAB", ""};

// libstdc++'s regex matcher recurses once per character; longer texts only get the checks that
// need no model.
constexpr std::size_t kModelLimit = 256;

std::string Escaped(std::string_view separator) {
    std::string out;
    for (char c : separator) {
        if (c == '.')
            out += '\\';
        out += c;
    }
    return out;
}

// The model: blanks, one optional sign, digits with at most one separator (a lone separator
// allowed), an optional exponent with at least one digit, blanks.
struct Model {
    explicit Model(std::string_view separator) {
        const std::string sep = Escaped(separator.empty() ? "." : separator);
        grammar = std::regex(" *([+-]?)([0-9]*)(?:(" + sep + ")([0-9]*))?([eE][+-]?[0-9]+)? *");
    }

    // The value the model reads, or nothing when the text is no number; a value beyond the range
    // reads as infinity with `overflow` set.
    std::optional<long double> Read(const std::string& text, bool& overflow) const {
        std::smatch parts;
        if (!std::regex_match(text, parts, grammar))
            return std::nullopt;
        const bool has_separator = parts[3].matched;
        const std::string whole = parts[2];
        const std::string fraction = parts[4];
        if (whole.empty() && fraction.empty() && !has_separator)
            return std::nullopt;
        const std::string c_text = parts[1].str() + (whole.empty() ? "0" : whole) + "." +
                                   (fraction.empty() ? "0" : fraction) + parts[5].str();
        errno = 0;
        char* end = nullptr;
        const long double value = std::strtold(c_text.c_str(), &end);
        overflow = errno == ERANGE && std::isinf(value);
        return value;
    }

    std::regex grammar;
};

const Model& ModelFor(std::size_t index) {
    static const Model models[] = {Model(kSeparators[0]), Model(kSeparators[1]),
                                   Model(kSeparators[2]), Model(kSeparators[3])};
    return models[index];
}

}  // namespace
}  // namespace klyuchik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace klyuchik;
    using namespace klyuchik::fuzz;
    ByteReader input(data, size);
    const std::size_t choice = input.Byte() % std::size(kSeparators);
    const std::string_view separator = kSeparators[choice];
    const std::string text = input.Rest();

    const std::optional<long double> read = ReadDecimalNumber(text, separator);

    // The thrown form agrees with the optional one and quotes the text as it is.
    try {
        const long double thrown = TextToNumber(text, separator);
        Check(read.has_value() && *read == thrown,
              "TextToNumber reads what ReadDecimalNumber reads");
    } catch (const NotANumberError& error) {
        Check(!read.has_value(), "TextToNumber throws only for no number");
        // what() is a C string: a NUL in the text ends the message there.
        const std::string message = "'" + text + "' is not a valid floating point value";
        Check(std::string_view(error.what()) == message.c_str(),
              "the error quotes the text literally");
    }

    // Blanks around a text change nothing: a number reads the same, no number stays none.
    const std::optional<long double> padded = ReadDecimalNumber("  " + text + " ", separator);
    Check(padded.has_value() == read.has_value(), "blanks around keep the verdict");
    if (read)
        Check(*padded == *read, "blanks around keep the value");

    if (text.size() > kModelLimit)
        return 0;
    bool overflow = false;
    const std::optional<long double> expected = ModelFor(choice).Read(text, overflow);
    if (!expected) {
        Check(!read.has_value(), "accepts only what the grammar accepts", text);
    } else if (overflow) {
        Check(!read.has_value(), "a value beyond the range is no number", text);
    } else {
        Check(read.has_value(), "accepts what the grammar accepts", text);
        Check(*read == *expected, "reads the value of the text", text);
    }
    return 0;
}
