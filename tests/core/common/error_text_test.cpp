/*
 * Checks ErrorBoxText, which adds a full stop to a message when its last character lies above the
 * full stop in character order.
 */
#include "common/error_text.h"

#include <gtest/gtest.h>

namespace klyuchik {
namespace {

struct ErrorTextCase {
    const char* message;
    const char* shown;
};

class ErrorTextTest : public ::testing::TestWithParam<ErrorTextCase> {};

TEST_P(ErrorTextTest, AddsAFullStopOnlyAfterCharactersAboveIt) {
    EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

// The full stop is 0x2E. A space (0x20), "!" (0x21) and ")" (0x29) lie below it, so nothing is
// added, while "7", ":", "?" and letters lie above it, which is why "why?" becomes "why?.".
// Cyrillic letters have to count as above it too.
INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorTextTest,
    ::testing::Values(ErrorTextCase{"", ""}, ErrorTextCase{"bad value", "bad value."},
                      ErrorTextCase{"done.", "done."}, ErrorTextCase{"stop!", "stop!"},
                      ErrorTextCase{"(note)", "(note)"}, ErrorTextCase{"trailing ", "trailing "},
                      ErrorTextCase{"code 7", "code 7."}, ErrorTextCase{"why?", "why?."},
                      ErrorTextCase{"list:", "list:."}, ErrorTextCase{"ошибка", "ошибка."},
                      ErrorTextCase{"'x' is not a valid floating point value",
                                    "'x' is not a valid floating point value."},
                      ErrorTextCase{"%s%n", "%s%n."}));

}  // namespace
}  // namespace klyuchik
