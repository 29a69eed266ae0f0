#pragma once

#include <QHash>
#include <QImage>
#include <QProxyStyle>
#include <QStyle>

class QStyleOptionSlider;

namespace klyuchik::qt {

// A style for the view's scroll bars that paints a bar in horizontal bands of a few dozen rows
// into a picture it keeps, and lays the kept picture on again for as long as the bar looks the
// same; what the player sees is the base style's bar.
//
// Qt's raster engine hands a fill of 96 rows or more to a pool of threads, in pieces of about 64
// rows, and a horizontal bar about as wide as the view wakes the pool as well. Once the falling
// picture reaches past the view, every step changes the vertical bar's range and the view lays
// its bars out again, which repaints both: each step woke the pool many times, at many times the
// cost of the fills themselves. A band is shorter than a fill the engine shares out, so the base
// style's fills stay on the GUI thread (it cannot paint past a band, as it could past a clip), and
// the horizontal bar, which such a step leaves as it was, is not painted again.
class BandedScrollBarStyle final : public QProxyStyle {
    Q_OBJECT

  public:
    explicit BandedScrollBarStyle(const QString& base_style);
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override;
    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    // The band's height: the tallest fill the raster engine keeps on the painting thread.
    static constexpr int kBandRows = 95;

  private:
    // Everything of a scroll bar's option that its picture depends on.
    struct Look {
        QRect rect;
        QStyle::State state;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        QStyle::SubControls sub_controls;
        QStyle::SubControls active_sub_controls;
        qint64 palette = 0;
        Qt::Orientation orientation = Qt::Vertical;
        int minimum = 0;
        int maximum = 0;
        int slider_position = 0;
        int slider_value = 0;
        int page_step = 0;
        int single_step = 0;
        bool upside_down = false;
        bool operator==(const Look&) const = default;
    };

    struct Kept {
        Look look;
        QImage picture;
    };
    static Look LookOf(const QStyleOptionSlider& bar);
    QImage PaintBands(const QStyleOptionComplex* option, const QWidget* widget) const;
    void Forget(const QObject* widget);

    mutable QHash<const QObject*, Kept> kept_;
};

}  // namespace klyuchik::qt
