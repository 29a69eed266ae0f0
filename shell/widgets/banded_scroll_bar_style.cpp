#include "shell/widgets/banded_scroll_bar_style.h"

#include <QImage>
#include <QPainter>
#include <QStyleOptionComplex>
#include <QTransform>
#include <algorithm>

namespace klyuchik::qt {

BandedScrollBarStyle::BandedScrollBarStyle(const QString& base_style) : QProxyStyle(base_style) {}

void BandedScrollBarStyle::drawComplexControl(ComplexControl control,
                                              const QStyleOptionComplex* option, QPainter* painter,
                                              const QWidget* widget) const {
    const QRect bar = option->rect;
    // A scaled painter would lay each band down resampled; it paints the bar directly.
    if (control != CC_ScrollBar || bar.height() <= kBandRows ||
        painter->deviceTransform().type() > QTransform::TxTranslate) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // Painted onto a clear picture and laid on with its transparency, a band comes out as it
    // would painted in place, over whatever lies beneath the bar.
    QImage band(bar.width(), kBandRows, QImage::Format_ARGB32_Premultiplied);
    for (int top = bar.top(); top <= bar.bottom(); top += kBandRows) {
        band.fill(Qt::transparent);
        QPainter band_painter(&band);
        band_painter.translate(-bar.left(), -top);
        QProxyStyle::drawComplexControl(control, option, &band_painter, widget);
        band_painter.end();
        const int rows = std::min(kBandRows, bar.bottom() + 1 - top);
        painter->drawImage(QPoint(bar.left(), top), band, QRect(0, 0, bar.width(), rows));
    }
}

}  // namespace klyuchik::qt
