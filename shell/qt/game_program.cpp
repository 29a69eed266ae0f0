#include "shell/qt/game_program.h"

#include <QAction>
#include <QGuiApplication>
#include <QObject>
#include <QString>
#include <QTimer>

namespace klyuchik::qt {

GameProgram::GameProgram(QtApplication& application, HandlerGuard& guard)
    : form1_backend(form1),
      form4_backend(form4),
      game(form1_backend.Surface(), form4_backend.Surface(), application, random, clock) {
    // The program's taskbar entry is labelled with the title, whatever the caption says;
    // taskbars that label entries from the icon name show it.
    const QString title = QString::fromStdString(application.Title());
    form1.window->setWindowIconText(title);
    form4.window->setWindowIconText(title);
    Wire(application, guard);
}

void GameProgram::Wire(QtApplication& application, HandlerGuard& guard) {
    QObject* context = &connections_;
    QObject::connect(&form1_backend.Timer1.timer(), &QTimer::timeout, context,
                     [this, &guard] { guard.Run([this] { game.staging.Timer1Timer(); }); });
    // Reaction's tick handler comes with the falling picture; until then its ticks reach nobody.
    QObject::connect(form1.N2, &QAction::triggered, context,
                     [this, &guard] { guard.Run([this] { game.application_events.N2Click(); }); });
    // Qt reports the application as active when one of its windows becomes active while none
    // was, and not for moves between its own windows or message boxes.
    QObject::connect(
        qApp, &QGuiApplication::applicationStateChanged, context,
        [this, &guard](Qt::ApplicationState state) {
            if (state != Qt::ApplicationActive)
                return;
            guard.Run([this] { game.application_events.ApplicationEvents1Activate(); });
        });
    // A close request to the main window ends the program as Terminate does; one to the second
    // window hides it. No handler of the game runs.
    form1.window->SetCloseRequestHandler(
        [&guard, &application] { guard.Run([&application] { application.Terminate(); }); });
    form4.window->SetCloseRequestHandler(
        [this, &guard] { guard.Run([this] { form4_backend.Form4.Hide(); }); });
}

}  // namespace klyuchik::qt
