#include "shell/program/game_program.h"

#include <QAction>
#include <QGuiApplication>
#include <QObject>
#include <QString>
#include <QTimer>
#include <QWindow>

#include "common/decimal_number.h"
#include "shell/windows/message_box.h"

namespace klyuchik::qt {

GameProgram::GameProgram(QtApplication& application, HandlerGuard& guard)
    : form1_backend(form1),
      form4_backend(form4),
      game(form1_backend.Surface(), form4_backend.Surface(), application, random, clock,
           LocaleDecimalSeparator()),
      input_hub_(NativeKeysOfRunningPlatform()),
      taskbar_(form1.window, form4.window) {
    // The program's taskbar entry is labelled with the title, whatever the caption says;
    // taskbars that label entries from the icon name show it.
    const QString title = QString::fromStdString(application.Title());
    form1.window->setWindowIconText(title);
    form4.window->setWindowIconText(title);
    // A box opened while no window of the game is active belongs to the main window.
    SetMainBoxOwner(form1.window);
    input_hub_.WatchFrames(form1_backend.Form1.frame_watch());
    input_hub_.WatchFrames(form4_backend.Form4.frame_watch());
    Wire(application, guard);
    // The main window is shown first and at once.
    form1_backend.Form1.PrepareNativeWindow();
}

void GameProgram::FormKeyDown(std::uint16_t& Key, ShiftState Shift) {
    game.gestures.FormKeyDown(Key, Shift);
}
void GameProgram::FormMouseMove(ShiftState Shift, std::int32_t X, std::int32_t Y) {
    game.gestures.FormMouseMove(Shift, X, Y);
}
void GameProgram::Edit1KeyDown(std::uint16_t& Key, ShiftState Shift) {
    game.key_box.Edit1KeyDown(Key, Shift);
}
void GameProgram::Edit1KeyPress(char32_t& Key) {
    game.key_box.Edit1KeyPress(Key);
}
void GameProgram::Edit1MouseMove(ShiftState Shift, std::int32_t X, std::int32_t Y) {
    game.key_box.Edit1MouseMove(Shift, X, Y);
}
void GameProgram::Edit2KeyPress(char32_t& Key) {
    game.main_line.Edit2KeyPress(Key);
}
void GameProgram::Image1Click() {
    game.picture.Image1Click();
}
void GameProgram::Button1OnClick() {
    game.commands.Button1OnClick();
}
void GameProgram::Form4Edit1KeyDown(std::uint16_t& Key, ShiftState Shift) {
    game.second_line.Edit1KeyDown(Key, Shift);
}

void GameProgram::OwnVisibilityChange(QWidget* window, bool shown) {
    if (shown)
        returns_.OwnShow(window->windowHandle(), QGuiApplication::focusWindow());
    else
        returns_.OwnHide(window->windowHandle(), QGuiApplication::focusWindow());
    taskbar_.Update(shown ? window : nullptr);
}

void GameProgram::Wire(QtApplication& application, HandlerGuard& guard) {
    QObject* context = &connections_;
    QObject::connect(&form1_backend.Timer1.timer(), &QTimer::timeout, context,
                     [this, &guard] { guard.Run([this] { game.staging.Timer1Timer(); }); });
    QObject::connect(&form1_backend.Reaction.timer(), &QTimer::timeout, context,
                     [this, &guard] { guard.Run([this] { game.picture.ReactionTimer(); }); });
    QObject::connect(form1.N2, &QAction::triggered, context,
                     [this, &guard] { guard.Run([this] { game.application_events.N2Click(); }); });
    // Qt reports the application as active when one of its windows becomes active while none
    // was, and not for moves between its own windows or message boxes. The program's own
    // showing and hiding of its windows is no return to it.
    form1_backend.Form1.SetVisibilityListener(
        [this](bool shown) { OwnVisibilityChange(form1.window, shown); });
    form4_backend.Form4.SetVisibilityListener(
        [this](bool shown) { OwnVisibilityChange(form4.window, shown); });
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, context,
                     [this](QWindow* focus) { returns_.FocusWindowChanged(focus); });
    QObject::connect(
        qApp, &QGuiApplication::applicationStateChanged, context,
        [this, &guard](Qt::ApplicationState state) {
            if (!returns_.IsReturn(state))
                return;
            guard.Run([this] { game.application_events.ApplicationEvents1Activate(); });
        });
    // A close request to the main window ends the program as Terminate does; one to the second
    // window hides it. No handler of the game runs.
    form1.window->SetCloseRequestHandler(
        [&guard, &application] { guard.Run([&application] { application.Terminate(); }); });
    form4.window->SetCloseRequestHandler(
        [this, &guard] { guard.Run([this] { form4_backend.Form4.Hide(); }); });

    // Keys and mouse, one router per window over the one input hub.
    form1_router_ = std::make_unique<Form1Router>(
        form1.Widgets(), static_cast<Form1InputHandlers&>(*this), input_hub_, guard);
    form4_router_ = std::make_unique<Form4Router>(
        form4.Widgets(), static_cast<Form4InputHandlers&>(*this), input_hub_, guard);
}

}  // namespace klyuchik::qt
