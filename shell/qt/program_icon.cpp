#include "shell/qt/program_icon.h"

#include <QSize>
#include <QString>

namespace klyuchik::qt {

QIcon LoadProgramIcon() {
    QIcon icon;
    for (int size : kProgramIconSizes) {
        icon.addFile(QStringLiteral(":/icons/%1x%1/io.github.klyuchik.Klyuchik.png").arg(size),
                     QSize(size, size));
    }
    return icon;
}

}  // namespace klyuchik::qt
