/*
 * Tests the reading of decimal numbers and the finding of the separator they are read with. Two
 * tables feed ReadDecimalNumber and TextToNumber the same texts, so the optional result of the one
 * and the exception of the other must agree. The separator tests change environment variables,
 * which the whole process shares, so small guard objects set them and restore them at the end of a
 * scope. The last test changes the global locale and restores it by hand.
 */
#include "common/decimal_number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

#include "common/not_a_number_error.h"

namespace klyuchik {
namespace {

struct NumberCase {
    std::string text;
    std::string separator;
    long double value;
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case with it when a
// test fails, so it must stay in the namespace of NumberCase.
void PrintTo(const NumberCase& c, std::ostream* os) {
    *os << "'" << c.text << "' with separator '" << c.separator << "'";
}

class ReadsAsNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(ReadsAsNumberTest, GivesTheValue) {
    const NumberCase& c = GetParam();
    const std::optional<long double> value = ReadDecimalNumber(c.text, c.separator);
    // Stops the test here when nothing was read, since the next line dereferences the optional.
    ASSERT_TRUE(value.has_value()) << "'" << c.text << "'";
    EXPECT_EQ(*value, c.value) << "'" << c.text << "'";
    EXPECT_EQ(TextToNumber(c.text, c.separator), c.value) << "'" << c.text << "'";
}

// Digits may be missing on one side of the separator or on both, so a lone "." reads as 0. A huge
// exponent on a zero, as in 0e99999, is still 0 and no overflow. The Arabic case splits its
// literal because a hex escape takes in every hex digit that follows, and the 5 would become part
// of it.
INSTANTIATE_TEST_SUITE_P(
    Texts, ReadsAsNumberTest,
    ::testing::Values(
        NumberCase{"7", ".", 7.0L}, NumberCase{"07", ".", 7.0L}, NumberCase{"+3", ".", 3.0L},
        NumberCase{"-2.5", ".", -2.5L}, NumberCase{"  5  ", ".", 5.0L}, NumberCase{" 5", ".", 5.0L},
        NumberCase{"5 ", ".", 5.0L}, NumberCase{"4.", ".", 4.0L}, NumberCase{"4.000", ".", 4.0L},
        NumberCase{"-0", ".", 0.0L}, NumberCase{".5", ".", 0.5L}, NumberCase{"+.5", ".", 0.5L},
        NumberCase{"5.", ".", 5.0L}, NumberCase{".", ".", 0.0L}, NumberCase{"-.", ".", 0.0L},
        NumberCase{"+.", ".", 0.0L}, NumberCase{" . ", ".", 0.0L}, NumberCase{".e5", ".", 0.0L},
        NumberCase{"1e2", ".", 100.0L}, NumberCase{"1E+2", ".", 100.0L},
        NumberCase{"25e-1", ".", 2.5L}, NumberCase{"1.5e1", ".", 15.0L},
        NumberCase{"5.e1", ".", 50.0L}, NumberCase{"1e0002", ".", 100.0L},
        NumberCase{"0e99999", ".", 0.0L}, NumberCase{"1e-99999", ".", 0.0L},
        NumberCase{"1,5", ",", 1.5L}, NumberCase{",", ",", 0.0L}, NumberCase{"-,5e1", ",", -5.0L},
        NumberCase{"1\xD9\xAB"
                   "5",
                   "\xD9\xAB", 1.5L},  // U+066B, two bytes in UTF-8
        NumberCase{"1.5", "", 1.5L},
        NumberCase{"1.18973149535723176502e4932", ".", std::numeric_limits<long double>::max()}));

struct TextCase {
    std::string text;
    std::string separator;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << "'" << c.text << "' with separator '" << c.separator << "'";
}

class NotANumberTest : public ::testing::TestWithParam<TextCase> {};

// The same refusal has to show in both forms: an empty optional from ReadDecimalNumber and a
// NotANumberError from TextToNumber.
TEST_P(NotANumberTest, ReadsAsNothingAndThrows) {
    const TextCase& c = GetParam();
    EXPECT_FALSE(ReadDecimalNumber(c.text, c.separator).has_value()) << "'" << c.text << "'";
    EXPECT_THROW(TextToNumber(c.text, c.separator), NotANumberError) << "'" << c.text << "'";
}

// Plain spaces around a number are accepted, but tabs, line ends and no-break spaces are not.
// Overflow is refused too: the mantissa ending in 502 in the table above is the largest long
// double, and the one ending in 509 here is past it. The text with a NUL is built with its length,
// as a plain literal would end at the NUL and read as 1.
INSTANTIATE_TEST_SUITE_P(
    Texts, NotANumberTest,
    ::testing::Values(TextCase{"", "."}, TextCase{" ", "."}, TextCase{"+", "."}, TextCase{"-", "."},
                      TextCase{"+-1", "."}, TextCase{"--1", "."}, TextCase{"1-", "."},
                      TextCase{"1e", "."}, TextCase{"1e+", "."}, TextCase{"e5", "."},
                      TextCase{"E5", "."}, TextCase{"-e5", "."}, TextCase{".e", "."},
                      TextCase{"1e5.5", "."}, TextCase{"1e 5", "."}, TextCase{"0x1", "."},
                      TextCase{"0x1p3", "."}, TextCase{"inf", "."}, TextCase{"-infinity", "."},
                      TextCase{"nan", "."}, TextCase{"1\t", "."}, TextCase{"\t1", "."},
                      TextCase{"1\n", "."}, TextCase{"\r1", "."},
                      TextCase{"\xC2\xA0"
                               "1",
                               "."},
                      TextCase{"1\xC2\xA0", "."}, TextCase{"1.2.3", "."}, TextCase{"1..5", "."},
                      TextCase{"1,5", "."}, TextCase{"1.5", ","}, TextCase{"1,000.5", "."},
                      TextCase{"1 000", "."}, TextCase{"1'000", "."},
                      TextCase{"\xD9\xA1", "."},      // ARABIC-INDIC DIGIT ONE
                      TextCase{"\xEF\xBC\x91", "."},  // FULLWIDTH DIGIT ONE
                      TextCase{"1e99999", "."}, TextCase{"-1e99999", "."}, TextCase{"1e4933", "."},
                      TextCase{"1.18973149535723176509e4932", "."}, TextCase{" + 1", "."},
                      TextCase{"1 e5", "."}, TextCase{"1e5 x", "."}, TextCase{"1d", "."},
                      TextCase{std::string("1\0", 2), "."}, TextCase{"1\xD9", "\xD9\xAB"},
                      TextCase{"1\xD9\xAB"
                               "5",
                               "."},
                      TextCase{"velkur", "."}, TextCase{"Edit1", "."}));

// The smallest normal long double is about 3.4e-4932, so 1e-4940 can only be held as a subnormal.
// It has to come back as a value above zero, unlike an overflow, which reads as nothing.
TEST(DecimalNumberTest, UnderflowIsANumber) {
    const std::optional<long double> tiny = ReadDecimalNumber("1e-4940", ".");
    ASSERT_TRUE(tiny.has_value());
    EXPECT_GT(*tiny, 0.0L);
    EXPECT_EQ(std::fpclassify(*tiny), FP_SUBNORMAL);
}

TEST(DecimalNumberTest, MinusZeroEqualsADrawnZero) {
    EXPECT_EQ(TextToNumber("-0", "."), static_cast<long double>(0));
    EXPECT_EQ(TextToNumber("-.", "."), static_cast<long double>(0));
}

// Each spelling of 3 is compared with all ten digits and may equal only d == 3. The comparison is
// exact, so a reader that scaled an already rounded 0.3 by ten could fail here.
TEST(DecimalNumberTest, EqualsOnlyTheDrawnDigitOfTheSameValue) {
    for (const char* text : {"3", "3.0", "+03", "0.3e1", " 3 ", "30e-1"}) {
        const long double value = TextToNumber(text, ".");
        for (int d = 0; d <= 9; ++d) {
            EXPECT_EQ(value == static_cast<long double>(d), d == 3) << "'" << text << "' " << d;
        }
    }
}

TEST(DecimalNumberTest, ComparesInExtendedPrecision) {
    // 3 + 1e-16 rounds to 3 in double precision but not with a 64-bit significand.
    static_assert(std::numeric_limits<long double>::digits == 64);
    // Near 3 neighbouring doubles lie about 4.4e-16 apart, so 1e-16 is lost in them. With 64 bits
    // the step is about 2.2e-19 and the difference stays.
    EXPECT_NE(TextToNumber("3.0000000000000001", "."), static_cast<long double>(3));
}

TEST(DecimalNumberTest, ErrorQuotesTheSubmittedTextExactly) {
    // The texts with % signs and braces must come back unchanged in the message, which they would
    // not if the text were used as a format string.
    for (const std::string text : {"ключ", "", " 1,5 ", "%s%n%d", "{}"}) {
        try {
            TextToNumber(text, ".");
            // Without this line a text that was read as a number would pass the test unnoticed,
            // because the checks are in the handler.
            ADD_FAILURE() << "'" << text << "' read as a number";
        } catch (const std::runtime_error& error) {
            // The handler takes the base class, which shows that code catching std::runtime_error
            // gets this error too; the cast then checks the exact kind.
            EXPECT_NE(dynamic_cast<const NotANumberError*>(&error), nullptr);
            EXPECT_EQ(std::string(error.what()),
                      "'" + text + "' is not a valid floating point value");
        }
    }
    EXPECT_STREQ(NotANumberError("ключ").what(), "'ключ' is not a valid floating point value");
}

// A locale that writes its decimal point as U+066B (ARABIC DECIMAL SEPARATOR).
class ArabicPoint : public std::numpunct<wchar_t> {
  protected:
    // The facet is the wide one because U+066B takes two bytes in UTF-8 and does not fit in a
    // single char.
    wchar_t do_decimal_point() const override { return L'\u066B'; }
};

TEST(DecimalSeparatorTest, GivesTheLocalesWholeCharacterInUtf8) {
    EXPECT_EQ(DecimalSeparatorOf(std::locale::classic()), ".");
    // The new locale owns the facet and deletes it with its last reference, so the bare new needs
    // no delete.
    EXPECT_EQ(DecimalSeparatorOf(std::locale(std::locale::classic(), new ArabicPoint)), "\xD9\xAB");
}

bool LocaleInstalled(const char* name) {
    try {
        // The braces matter: with parentheses this statement would declare a variable called name
        // and never try the locale. The constructor throws std::runtime_error for a name the
        // system does not know.
        std::locale{name};
        return true;
    } catch (const std::runtime_error&) {
        return false;
    }
}

// Sets LC_ALL for one test and puts back what was there.
class ScopedLcAll {
  public:
    explicit ScopedLcAll(const char* value) {
        if (const char* old = std::getenv("LC_ALL")) {
            // Copies the text, because the pointer from getenv may no longer be valid after the
            // setenv below.
            old_ = old;
        }
        setenv("LC_ALL", value, 1);
    }
    ~ScopedLcAll() {
        if (old_) {
            setenv("LC_ALL", old_->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }

  private:
    // Empty when LC_ALL was not set at all, so that the destructor unsets it again instead of
    // leaving it set to an empty text.
    std::optional<std::string> old_;
};

TEST(DecimalSeparatorTest, ReadsThePlayersLocale) {
    {
        ScopedLcAll c("C");
        EXPECT_EQ(LocaleDecimalSeparator(), ".");
    }
    {
        // A locale name the system does not know must lead to "." and not to an exception.
        ScopedLcAll bad("xx_NOWHERE.bogus");
        EXPECT_EQ(LocaleDecimalSeparator(), ".");
    }
    // The check comes after the two blocks above, so they still run on a machine without the
    // Russian locale.
    if (!LocaleInstalled("ru_RU.UTF-8")) {
        GTEST_SKIP() << "the locale ru_RU.UTF-8 is not installed";
    }
    ScopedLcAll russian("ru_RU.UTF-8");
    EXPECT_EQ(LocaleDecimalSeparator(), ",");
}

// Sets or unsets one variable of the environment for one test and puts back what was there.
class ScopedVariable {
  public:
    // A null value unsets the variable. The name is kept as a pointer, not copied, so it must
    // outlive the object; the callers here pass literals.
    ScopedVariable(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        if (value) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedVariable() {
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

// The numeric category decides: LC_NUMERIC over LANG, LC_ALL over both.
TEST(DecimalSeparatorTest, TheNumericSettingDecides) {
    if (!LocaleInstalled("ru_RU.UTF-8")) {
        GTEST_SKIP() << "the locale ru_RU.UTF-8 is not installed";
    }
    // A null lc_all or lc_numeric stands for a variable that is not set.
    struct Settings {
        const char* lc_all;
        const char* lc_numeric;
        const char* lang;
        const char* separator;
    };
    // In the second row LC_NUMERIC is C and LANG is Russian, and the answer is "."; in the third
    // LC_NUMERIC is unset, so LANG decides and gives ",".
    for (const Settings& settings : {
             Settings{nullptr, "ru_RU.UTF-8", "C", ","},
             Settings{nullptr, "C", "ru_RU.UTF-8", "."},
             Settings{nullptr, nullptr, "ru_RU.UTF-8", ","},
             Settings{"C", "ru_RU.UTF-8", "ru_RU.UTF-8", "."},
             Settings{"ru_RU.UTF-8", "C", "C", ","},
         }) {
        // The three guards end with each pass of the loop, so no row sees the settings of the one
        // before.
        ScopedVariable lc_all("LC_ALL", settings.lc_all);
        ScopedVariable lc_numeric("LC_NUMERIC", settings.lc_numeric);
        ScopedVariable lang("LANG", settings.lang);
        EXPECT_EQ(LocaleDecimalSeparator(), settings.separator)
            << (settings.lc_all ? settings.lc_all : "-") << " "
            << (settings.lc_numeric ? settings.lc_numeric : "-") << " " << settings.lang;
    }
}

TEST(DecimalNumberTest, IgnoresTheProgramsGlobalLocale) {
    // The toolkit sets the C locale from the environment at start-up; a Russian one must not
    // make "." stop reading or "," start reading.
    if (!LocaleInstalled("ru_RU.UTF-8")) {
        GTEST_SKIP() << "the locale ru_RU.UTF-8 is not installed";
    }
    // Copied into a string because a later setlocale may overwrite the buffer it returns. It has
    // to be read before the next line, since making a named C++ locale global also sets the C
    // locale.
    const std::string previous_c = std::setlocale(LC_ALL, nullptr);
    const std::locale previous = std::locale::global(std::locale("ru_RU.UTF-8"));
    std::setlocale(LC_ALL, "ru_RU.UTF-8");
    const std::optional<long double> point = ReadDecimalNumber("1.5", ".");
    const std::optional<long double> comma = ReadDecimalNumber("1,5", ".");
    // Both locales are restored before the checks. The C locale comes second, because this call
    // may change it as well.
    std::locale::global(previous);
    std::setlocale(LC_ALL, previous_c.c_str());
    EXPECT_EQ(point, 1.5L);
    EXPECT_FALSE(comma.has_value());
}

}  // namespace
}  // namespace klyuchik
