#pragma once

#include <QProxyStyle>

namespace klyuchik::qt {

// A style for a tall scroll bar that paints it in horizontal bands of a few dozen rows, each into
// a small picture of its own that is then laid onto the bar; what the player sees is the base
// style's bar.
//
// Qt's raster engine hands a fill of more than about a hundred rows to a pool of threads, one
// piece per 64 rows. The view's vertical bar is repainted at every step of the falling picture
// once the picture reaches past the view, so each step woke the pool several times for fills of
// a 16-pixel-wide bar, at many times the cost of the fills themselves. A band's picture is no
// taller than one piece, so every fill stays on the GUI thread; the base style cannot paint past
// it, as it could past a clip.
class BandedScrollBarStyle final : public QProxyStyle {
    Q_OBJECT

  public:
    explicit BandedScrollBarStyle(const QString& base_style);
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;

    // The band's height: one piece of a fill the raster engine would share out.
    static constexpr int kBandRows = 64;
};

}  // namespace klyuchik::qt
