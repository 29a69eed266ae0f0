#include "shell/qt/program_icon.h"

#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <algorithm>

namespace klyuchik::qt {

QImage DrawKeyImage(int size) {
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);

    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    // The drawing is made on a 32 x 32 grid and scaled to the size asked for.
    painter.scale(size / 32.0, size / 32.0);
    QPen pen(QColor(255, 0, 255));
    pen.setWidthF(std::max(2.0, 64.0 / size));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);

    // The bow: a ring at the upper left.
    painter.drawEllipse(QRectF(3, 3, 12, 12));
    // The shaft, down to the lower right.
    painter.drawLine(QPointF(13.5, 13.5), QPointF(28, 28));
    // Two bits on the shaft.
    painter.drawPolyline(QPolygonF({QPointF(21, 21), QPointF(17, 25), QPointF(19, 27)}));
    painter.drawPolyline(QPolygonF({QPointF(25, 25), QPointF(22, 28)}));
    return image;
}

QIcon DrawProgramIcon() {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        icon.addPixmap(QPixmap::fromImage(DrawKeyImage(size)));
    }
    return icon;
}

}  // namespace klyuchik::qt
