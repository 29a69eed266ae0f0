#include "shell/qt/program_icon.h"

#include <QImageReader>
#include <QPixmap>
#include <QString>

namespace klyuchik::qt {

QIcon LoadProgramIcon() {
    QIcon icon;
    for (int size : kProgramIconSizes) {
        // Read as PNG without guessing: guessing the format first loads every image plugin, at a
        // cost larger than the reading. The windows carry every size, so all are read anyway.
        QImageReader reader(
            QStringLiteral(":/icons/%1x%1/io.github.klyuchik.Klyuchik.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

}  // namespace klyuchik::qt
