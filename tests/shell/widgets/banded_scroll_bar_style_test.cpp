#include <QApplication>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>

#include <gtest/gtest.h>

#include "shell/widgets/banded_scroll_bar_style.h"

namespace klyuchik::qt {
namespace {

struct Bar {
    const char* name;
    int height;
    int maximum;
    int value;
    QRect area;  // the part grabbed, all of the bar if empty
};

const Bar kBars[] = {
    {"shorter than a band", 40, 100, 30, {}},
    {"a whole number of bands", 4 * BandedScrollBarStyle::kBandRows, 200, 0, {}},
    {"the view's height, at the top", 361, 10, 0, {}},
    {"the view's height, half way", 361, 200, 100, {}},
    {"the view's height, at the end", 361, 1000, 1000, {}},
    {"tall, a part of it grabbed", 700, 300, 120, {0, 50, 16, 300}},
};

void Shape(QScrollBar& bar, const Bar& row) {
    bar.resize(16, row.height);
    bar.setRange(0, row.maximum);
    bar.setPageStep(row.height);
    bar.setValue(row.value);
}

TEST(BandedScrollBarStyleTest, PaintsEveryBarAsItsBaseStyleDoes) {
    BandedScrollBarStyle banded(QApplication::style()->name());
    for (const Bar& row : kBars) {
        SCOPED_TRACE(row.name);
        QScrollBar plain_bar(Qt::Vertical);
        QScrollBar banded_bar(Qt::Vertical);
        banded_bar.setStyle(&banded);
        Shape(plain_bar, row);
        Shape(banded_bar, row);
        const QRect area = row.area.isNull() ? plain_bar.rect() : row.area;
        const QImage expected = plain_bar.grab(area).toImage();
        const QImage painted = banded_bar.grab(area).toImage();
        ASSERT_EQ(painted.size(), area.size());
        EXPECT_EQ(painted, expected);
    }
}

}  // namespace
}  // namespace klyuchik::qt
