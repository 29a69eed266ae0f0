#include "shell/widgets/reaction_picture.h"

#include <QPainter>
#include <QPen>
#include <QPointF>
#include <QPolygon>
#include <array>
#include <initializer_list>
#include <vector>

namespace klyuchik::qt {
namespace {

constexpr int kWidth = 350;
constexpr int kHeight = 50;
constexpr int kLetters = 7;
constexpr int kCell = kWidth / kLetters;  // each letter gets the same share of the width

// One stroke of a letter in a unit box: x from 0 to 1 left to right, y from 0 (cap line) to 1
// (base line); the tail of Ц reaches a little below the base line.
using Stroke = std::vector<QPointF>;
using Letter = std::vector<Stroke>;

const std::array<Letter, kLetters>& Word() {
    static const std::array<Letter, kLetters> word = {{
        // Р
        {{{0.05, 1.0}, {0.05, 0.0}},
         {{0.05, 0.0}, {0.65, 0.02}, {0.88, 0.14}, {0.9, 0.34}, {0.7, 0.5}, {0.05, 0.52}}},
        // Е
        {{{0.9, 0.0}, {0.05, 0.02}, {0.05, 1.0}, {0.92, 0.98}}, {{0.05, 0.5}, {0.72, 0.48}}},
        // А
        {{{0.0, 1.0}, {0.47, 0.0}, {0.95, 1.0}}, {{0.22, 0.62}, {0.74, 0.6}}},
        // К
        {{{0.08, 0.0}, {0.06, 1.0}}, {{0.86, 0.0}, {0.08, 0.56}}, {{0.3, 0.38}, {0.92, 1.0}}},
        // Ц
        {{{0.05, 0.0}, {0.06, 1.0}, {0.78, 0.98}, {0.78, 0.0}},
         {{0.78, 0.98}, {0.96, 0.98}, {0.98, 1.18}}},
        // И
        {{{0.08, 0.0}, {0.06, 1.0}, {0.84, 0.02}, {0.86, 1.0}}},
        // Я
        {{{0.88, 1.0},
          {0.9, 0.0},
          {0.3, 0.02},
          {0.08, 0.14},
          {0.06, 0.34},
          {0.28, 0.5},
          {0.9, 0.52}},
         {{0.5, 0.52}, {0.04, 1.0}}},
    }};
    return word;
}

// A fixed small wobble, so that the strokes look drawn by hand but the picture is the same on
// every run.
QPoint Wobble(int index) {
    static constexpr std::array<int, 11> dx = {0, 1, -1, 0, 1, 0, -1, 1, 0, -1, 0};
    static constexpr std::array<int, 7> dy = {0, -1, 0, 1, 0, 1, -1};
    return {dx[static_cast<std::size_t>(index) % dx.size()],
            dy[static_cast<std::size_t>(index) % dy.size()]};
}

}  // namespace

QImage DrawReactionPicture() {
    QImage picture(kWidth, kHeight, QImage::Format_RGB32);
    picture.fill(Qt::white);

    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(QColor(255, 0, 255));
    pen.setWidth(2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);

    // Letters 32 px wide and 34 px tall, centred in their share of the width.
    constexpr double kLetterWidth = 32.0;
    constexpr double kLetterHeight = 34.0;
    constexpr double kTop = 6.0;
    int point_index = 0;
    for (int i = 0; i < kLetters; ++i) {
        const double left = i * kCell + (kCell - kLetterWidth) / 2.0;
        for (const Stroke& stroke : Word()[static_cast<std::size_t>(i)]) {
            QPolygon line;
            for (const QPointF& unit : stroke) {
                const QPoint at(static_cast<int>(left + unit.x() * kLetterWidth + 0.5),
                                static_cast<int>(kTop + unit.y() * kLetterHeight + 0.5));
                line << at + Wobble(point_index++);
            }
            painter.drawPolyline(line);
        }
    }
    return picture;
}

}  // namespace klyuchik::qt
