/*
 * Grabs a scroll bar painted through BandedScrollBarStyle and a twin painted by the application's
 * own style, and expects equal images. One test walks a table of shapes; the other paints the
 * banded bar once, applies the same change to both bars and compares again. QApplication must
 * exist first, since the banded style is built from the name of its style.
 */
#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>

#include <gtest/gtest.h>

#include "shell/widgets/banded_scroll_bar_style.h"

namespace klyuchik::qt {
namespace {

struct Bar {
    const char* name;
    int length;
    int maximum;
    int value;
    QRect area;  // the part grabbed, all of the bar if empty
    Qt::Orientation orientation = Qt::Vertical;
};

const Bar kBars[] = {
    {"shorter than a band", 40, 100, 30, {}},
    {"a whole number of bands", 4 * BandedScrollBarStyle::kBandRows, 200, 0, {}},
    {"the view's height, at the top", 361, 10, 0, {}},
    {"the view's height, half way", 361, 200, 100, {}},
    {"the view's height, at the end", 361, 1000, 1000, {}},
    {"tall, a part of it grabbed", 700, 300, 120, {0, 50, 16, 300}},
    {"horizontal, the view's width", 387, 300, 120, {}, Qt::Horizontal},
};

void Shape(QScrollBar& bar, const Bar& row) {
    if (row.orientation == Qt::Vertical)
        bar.resize(16, row.length);
    else
        bar.resize(row.length, 16);
    // The range goes in before the value because setValue clamps to it: with a new bar's default
    // maximum of 99, a value of 1000 would end as 99.
    bar.setRange(0, row.maximum);
    // With the page step equal to the length, the maximum decides the slider's share of the
    // groove: about 361/371 for a maximum of 10, about 361/1361 for 1000.
    bar.setPageStep(row.length);
    bar.setValue(row.value);
}

TEST(BandedScrollBarStyleTest, PaintsEveryBarAsItsBaseStyleDoes) {
    // Declared before the bars so that it outlives them, as setStyle takes no ownership.
    BandedScrollBarStyle banded(QApplication::style()->name());
    for (const Bar& row : kBars) {
        SCOPED_TRACE(row.name);
        QScrollBar plain_bar(row.orientation);
        QScrollBar banded_bar(row.orientation);
        banded_bar.setStyle(&banded);
        Shape(plain_bar, row);
        Shape(banded_bar, row);
        // A row's {} area is a null rectangle, which selects the whole bar.
        const QRect area = row.area.isNull() ? plain_bar.rect() : row.area;
        const QImage expected = plain_bar.grab(area).toImage();
        const QImage painted = banded_bar.grab(area).toImage();
        ASSERT_EQ(painted.size(), area.size());
        EXPECT_EQ(painted, expected);
    }
}

// The style keeps each bar's picture: after any change of the bar's look, the next paint is the
// base style's bar as it now is, not the kept one.
struct Change {
    const char* name;
    void (*apply)(QScrollBar&);
};

// Each entry runs on both bars, starting from length 361, maximum 200 and value 100. The first
// changes nothing, so there the second paint must equal the first.
const Change kChanges[] = {
    {"nothing", [](QScrollBar&) {}},
    {"the value", [](QScrollBar& bar) { bar.setValue(bar.value() + 40); }},
    {"the range", [](QScrollBar& bar) { bar.setMaximum(bar.maximum() + 300); }},
    {"the page step", [](QScrollBar& bar) { bar.setPageStep(bar.pageStep() / 2); }},
    {"the size", [](QScrollBar& bar) { bar.resize(16, bar.height() - 70); }},
    {"disabled", [](QScrollBar& bar) { bar.setEnabled(false); }},
    {"the palette",
     [](QScrollBar& bar) {
         QPalette palette = bar.palette();
         palette.setColor(QPalette::Button, Qt::darkRed);
         bar.setPalette(palette);
     }},
    {"right to left, horizontal",
     [](QScrollBar& bar) {
         bar.setOrientation(Qt::Horizontal);
         // Turning the bar does not resize it, so height() is still 361 here and the bar becomes
         // 361 by 16.
         bar.resize(bar.height(), 16);
         bar.setLayoutDirection(Qt::RightToLeft);
     }},
};

TEST(BandedScrollBarStyleTest, PaintsABarAsItNowIsAfterEveryChangeOfItsLook) {
    BandedScrollBarStyle banded(QApplication::style()->name());
    const Bar shape = {"the view's height", 361, 200, 100, {}};
    for (const Change& change : kChanges) {
        SCOPED_TRACE(change.name);
        QScrollBar plain_bar(Qt::Vertical);
        QScrollBar banded_bar(Qt::Vertical);
        banded_bar.setStyle(&banded);
        Shape(plain_bar, shape);
        Shape(banded_bar, shape);
        (void)banded_bar.grab();  // the picture kept for the bar as it was
        change.apply(plain_bar);
        change.apply(banded_bar);
        const QImage expected = plain_bar.grab().toImage();
        EXPECT_EQ(banded_bar.grab().toImage(), expected);
    }
}

}  // namespace
}  // namespace klyuchik::qt
