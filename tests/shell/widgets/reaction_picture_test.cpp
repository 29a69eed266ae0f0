/*
 * Checks the 350 by 50 picture from DrawReactionPicture for its colours and the spread of its ink,
 * then holds ReactionPicture to it in size, format and pixels.
 */
#include "shell/widgets/reaction_picture.h"

#include <QColor>
#include <QSet>

#include <gtest/gtest.h>

namespace klyuchik::qt {
namespace {

// qRgb gives full alpha, so the colour checks set the alpha bits of each pixel before comparing.
const QRgb kMagenta = qRgb(255, 0, 255);
const QRgb kWhite = qRgb(255, 255, 255);

TEST(ReactionPictureTest, IsMagentaOnWhiteOnly) {
    const QImage picture = DrawReactionPicture();
    ASSERT_EQ(picture.size(), QSize(350, 50));
    QSet<QRgb> colours;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            colours.insert(picture.pixel(x, y) | 0xff000000u);
    }
    // Set equality also fails if either colour is missing, as in a blank picture.
    EXPECT_EQ(colours, (QSet<QRgb>{kMagenta, kWhite}));
}

TEST(ReactionPictureTest, SevenLettersSpreadOverTheFullWidth) {
    const QImage picture = DrawReactionPicture();
    // Every seventh of the width holds ink, and the ink reaches near both ends.
    int first_ink = picture.width();
    // Without any ink these starting values stay at 350 and -1, and both end checks fail.
    int last_ink = -1;
    for (int cell = 0; cell < 7; ++cell) {
        int ink = 0;
        for (int x = cell * 50; x < (cell + 1) * 50; ++x) {
            for (int y = 0; y < picture.height(); ++y) {
                if ((picture.pixel(x, y) | 0xff000000u) != kMagenta)
                    continue;
                ++ink;
                first_ink = std::min(first_ink, x);
                last_ink = std::max(last_ink, x);
            }
        }
        EXPECT_GT(ink, 40) << "letter " << cell;
    }
    EXPECT_LT(first_ink, 15);
    EXPECT_GT(last_ink, 335);
}

// The program shows the picture put together from the pixels the build drew: the same picture,
// pixel for pixel.
TEST(ReactionPictureTest, TheProgramsPictureIsTheDrawnOne) {
    const QImage drawn = DrawReactionPicture();
    const QImage shown = ReactionPicture();
    // Must stop the test on a mismatch, as the loop reads both pictures at the drawn one's
    // coordinates.
    ASSERT_EQ(shown.size(), drawn.size());
    EXPECT_EQ(shown.format(), drawn.format());
    // Counting gives one failure with a total instead of one per pixel.
    int different = 0;
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x)
            different += shown.pixel(x, y) != drawn.pixel(x, y) ? 1 : 0;
    }
    EXPECT_EQ(different, 0);
}

}  // namespace
}  // namespace klyuchik::qt
