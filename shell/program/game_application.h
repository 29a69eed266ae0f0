#pragma once

#include <QApplication>

class QEvent;
class QObject;

namespace klyuchik::qt {

// The game's QApplication. A QTimer's own timer event is delivered as QCoreApplication delivers
// it: the application's event filters, the timer's own filters, then the timer. That is what
// QApplication does for any object that is neither a widget nor a window, but only after it has
// offered the event to the gesture manager, which exists once a scroll area grabs the pan
// gesture and never takes a QTimer's event. The level clock ticks twenty times a second at rest,
// so this is most of what the program does while the player does nothing.
class GameApplication final : public QApplication {
  public:
    GameApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace klyuchik::qt
