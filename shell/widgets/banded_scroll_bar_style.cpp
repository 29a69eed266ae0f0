/*
 * Draws a scroll bar by way of a picture kept for each widget. A draw compares the bar's present
 * look with the one stored beside the picture, paints the picture anew only on a difference, then
 * copies it to the painter band by band. Other controls go straight to the base style. Polishing a
 * widget ties its entry to its lifetime; unpolishing drops the entry.
 */
#include "shell/widgets/banded_scroll_bar_style.h"

#include <QPainter>
#include <QStyleOptionSlider>
#include <QTransform>
#include <QWidget>
#include <algorithm>

namespace klyuchik::qt {

// The palette is compared by its cache key: equal palettes with different keys cost one more
// painting, not a wrong picture.
BandedScrollBarStyle::Look BandedScrollBarStyle::LookOf(const QStyleOptionSlider& bar) {
    return {.rect = bar.rect,
            .state = bar.state,
            .direction = bar.direction,
            .sub_controls = bar.subControls,
            .active_sub_controls = bar.activeSubControls,
            .palette = bar.palette.cacheKey(),
            .orientation = bar.orientation,
            .minimum = bar.minimum,
            .maximum = bar.maximum,
            .slider_position = bar.sliderPosition,
            .slider_value = bar.sliderValue,
            .page_step = bar.pageStep,
            .single_step = bar.singleStep,
            .upside_down = bar.upsideDown};
}

BandedScrollBarStyle::BandedScrollBarStyle(const QString& base_style) : QProxyStyle(base_style) {}

void BandedScrollBarStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // Entries are keyed by address, so one must go with its widget, before a new widget can get
    // that address. A repeated polish adds no second connection.
    connect(widget, &QObject::destroyed, this, &BandedScrollBarStyle::Forget, Qt::UniqueConnection);
}

void BandedScrollBarStyle::unpolish(QWidget* widget) {
    Forget(widget);
    disconnect(widget, &QObject::destroyed, this, &BandedScrollBarStyle::Forget);
    QProxyStyle::unpolish(widget);
}

// On destruction the widget part is already gone; the pointer is only a key here.
void BandedScrollBarStyle::Forget(const QObject* widget) {
    kept_.remove(widget);
}

void BandedScrollBarStyle::drawComplexControl(ComplexControl control,
                                              const QStyleOptionComplex* option, QPainter* painter,
                                              const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    // A scaled painter would lay the picture down resampled; it paints the bar directly.
    if (control != CC_ScrollBar || !bar || !widget ||
        painter->deviceTransform().type() > QTransform::TxTranslate) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    Kept& kept = kept_[widget];
    const Look look = LookOf(*bar);
    // A new entry's null picture forces the first painting.
    if (kept.picture.isNull() || kept.look != look) {
        kept.picture = PaintBands(option, widget);
        kept.look = look;
    }
    // Laid on with its transparency, the picture comes out as the bar would painted in place,
    // over whatever lies beneath it; a band at a time, as the raster engine would not share out.
    const QImage& picture = kept.picture;
    for (int from = 0; from < picture.height(); from += kBandRows) {
        const int rows = std::min(kBandRows, picture.height() - from);
        painter->drawImage(option->rect.topLeft() + QPoint(0, from), picture,
                           QRect(0, from, picture.width(), rows));
    }
}

QImage BandedScrollBarStyle::PaintBands(const QStyleOptionComplex* option,
                                        const QWidget* widget) const {
    const QRect bar = option->rect;
    QImage picture(bar.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, and the base style may leave some unpainted.
    picture.fill(Qt::transparent);
    for (int from = 0; from < picture.height(); from += kBandRows) {
        // A bar 200 rows high gives bands of 95, 95 and 10.
        const int rows = std::min(kBandRows, picture.height() - from);
        // The band's rows of the picture, painted in place as a picture of their own.
        QImage band(picture.scanLine(from), picture.width(), rows, picture.bytesPerLine(),
                    picture.format());
        QPainter band_painter(&band);
        // With the bar's top at 10, the second band shifts by -105, so y 105 lands on its row 0.
        band_painter.translate(-bar.left(), -(bar.top() + from));
        QProxyStyle::drawComplexControl(CC_ScrollBar, option, &band_painter, widget);
    }
    return picture;
}

}  // namespace klyuchik::qt
