#include "shell/program/game_application.h"

#include <QEvent>
#include <QTimer>

namespace klyuchik::qt {

bool GameApplication::notify(QObject* receiver, QEvent* event) {
    // Only a QTimer itself: a gesture keeps timers of its own and needs the gesture manager.
    if (event->type() == QEvent::Timer && receiver->metaObject() == &QTimer::staticMetaObject)
        return QCoreApplication::notify(receiver, event);
    return QApplication::notify(receiver, event);
}

}  // namespace klyuchik::qt
