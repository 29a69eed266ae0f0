#include "shell/program/program_icon.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

namespace klyuchik::qt {
namespace {

// The icon read at once, and the one whose pictures were read on a thread while the program
// went on.
QIcon IconReadOnAThread() {
    ProgramIconReader reader;
    return reader.Icon();
}

class ProgramIconTest : public ::testing::TestWithParam<QIcon (*)()> {};

// The compiled-in icon offers every installed size as its own picture, not one picture scaled,
// and each is the key: magenta strokes (antialiased at the edges) on a transparent ground.
TEST_P(ProgramIconTest, OffersEveryInstalledSizeWithTheMagentaKey) {
    const QIcon icon = GetParam()();
    QList<QSize> expected;
    for (int size : kProgramIconSizes)
        expected.append(QSize(size, size));
    EXPECT_EQ(icon.availableSizes(), expected);

    for (int size : kProgramIconSizes) {
        const QImage image = icon.pixmap(QSize(size, size)).toImage();
        ASSERT_EQ(image.size(), QSize(size, size)) << size;
        const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
        int inked = 0;
        int other_colours = 0;
        int transparent = 0;
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const QRgb pixel = pixels.pixel(x, y);
                if (qAlpha(pixel) == 0) {
                    ++transparent;
                    continue;
                }
                ++inked;
                other_colours += qRed(pixel) < 200 || qGreen(pixel) > 60 || qBlue(pixel) < 200;
            }
        }
        EXPECT_GT(inked, size) << size;
        EXPECT_EQ(other_colours, 0) << size;
        EXPECT_GT(transparent, size * size / 2) << size;
    }
}

INSTANTIATE_TEST_SUITE_P(Sources, ProgramIconTest,
                         ::testing::Values(&LoadProgramIcon, &IconReadOnAThread));

// A reader whose icon is never asked for (start-up failed before) still ends its thread.
TEST(ProgramIconReaderTest, JoinsItsThreadWhenTheIconIsNeverAskedFor) {
    for (int i = 0; i < 3; ++i)
        ProgramIconReader reader;
    ProgramIconReader reader;
    EXPECT_EQ(reader.Icon().availableSizes().size(),
              static_cast<qsizetype>(kProgramIconSizes.size()));
}

}  // namespace
}  // namespace klyuchik::qt
