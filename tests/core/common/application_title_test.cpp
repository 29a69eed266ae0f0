/*
 * Runs ApplicationTitle over a table of program paths and compares each result with the expected
 * title. The directory part goes, whether it is split by slashes or backslashes, then the name is
 * cut at its first full stop, and the letters after the first are lowered while the first keeps
 * its case.
 */
#include "common/application_title.h"

#include <gtest/gtest.h>

namespace klyuchik {
namespace {

struct TitleCase {
    const char* path;
    const char* title;
};

class ApplicationTitleTest : public ::testing::TestWithParam<TitleCase> {};

TEST_P(ApplicationTitleTest, CutsAtTheFirstFullStopAndLowersAllButTheFirst) {
    EXPECT_EQ(ApplicationTitle(GetParam().path), GetParam().title);
}

// Big.Puzzle.exe gives Big because the first full stop cuts, not the last. The name klyuchik shows
// that a small first letter is not raised.
INSTANTIATE_TEST_SUITE_P(Executables, ApplicationTitleTest,
                         ::testing::Values(TitleCase{"QUEST.EXE", "Quest"},
                                           TitleCase{"Big.Puzzle.exe", "Big"},
                                           TitleCase{"MyGame.exe", "Mygame"},
                                           TitleCase{"/usr/games/Klyuchik", "Klyuchik"},
                                           TitleCase{"C:\\Games\\QUEST.EXE", "Quest"},
                                           TitleCase{"klyuchik", "klyuchik"},
                                           TitleCase{"./build/ИГРА.bin", "Игра"},
                                           TitleCase{"/opt/.hidden", ""}, TitleCase{"", ""}));

}  // namespace
}  // namespace klyuchik
