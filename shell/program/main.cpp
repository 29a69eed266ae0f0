// Start-up and shutdown of the game: the application, the two windows, the event loop. The
// game exits with status 0, also when SIGTERM, SIGINT or SIGHUP end it; arguments it does not
// take end it with 2 first, and a display it cannot open with 1.

#include <QApplication>
#include <QByteArray>
#include <QString>
#include <cstring>
#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "common/application_title.h"
#include "shell/input/after_first_paint.h"
#include "shell/input/handler_guard.h"
#include "shell/program/display_check.h"
#include "shell/program/game_application.h"
#include "shell/program/game_program.h"
#include "shell/program/program_arguments.h"
#include "shell/program/program_icon.h"
#include "shell/program/qt_application.h"
#include "shell/program/stop_signals.h"
#include "shell/windows/window_icon.h"
#include "shell/x11/x11_connection.h"

namespace {

// Under a Wayland session with XWayland the game runs on X11, where its frames and input are
// known; a platform the user chose (QT_QPA_PLATFORM or -platform) is left alone.
void PreferXcbUnderWayland(int argc, char** argv) {
    if (!qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "--platform") == 0) {
            return;
        }
    }
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
}

std::string ExecutablePath(int argc, char** argv) {
    const QString path = QCoreApplication::applicationFilePath();
    if (!path.isEmpty())
        return path.toStdString();
    return argc > 0 && argv[0] ? std::string(argv[0]) : std::string();
}

// Builds the game's windows and shows the main one; what an error while doing so said, if one
// was raised.
std::optional<std::string> StartGame(std::unique_ptr<klyuchik::qt::GameProgram>& program,
                                     klyuchik::qt::QtApplication& application,
                                     klyuchik::qt::HandlerGuard& guard,
                                     klyuchik::qt::AfterFirstPaint& first_paint,
                                     klyuchik::qt::WindowIcon& window_icon) {
    try {
        program = std::make_unique<klyuchik::qt::GameProgram>(application, guard);
        program->WatchFirstPaint(first_paint);
        program->WatchWindowIcon(window_icon);
        // The rules need both windows, so they exist before FormCreate runs; it only blanks the
        // main window's pointer.
        program->game.application_events.FormCreate();
        program->form1_backend.Form1.ShowCentred();
    } catch (const std::exception& error) {
        return error.what();
    } catch (...) {
        return std::string();
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace klyuchik;
    // --help, --version and unknown arguments are answered before any display is opened.
    if (const auto status = HandleProgramArguments(argc, argv, KLYUCHIK_VERSION))
        return *status;

    PreferXcbUnderWayland(argc, argv);
    // A display that cannot be opened ends the program here, named in one line, with status 1.
    auto display_watch = std::make_optional<qt::DisplayFailureWatch>(
        ProgramName(argc > 0 && argv[0] ? argv[0] : ""));
    qt::GameApplication app(argc, argv);
    display_watch.reset();
    // Hiding both windows does not end the program: only Terminate does.
    QApplication::setQuitOnLastWindowClosed(false);

    qt::ProgramIconReader icon;
    qt::WindowIcon window_icon;
    // Every window carries every size of the icon, about 370 KB written to the X server per
    // native window: the main window's first picture does not wait for it. Windows made later
    // get it when they are made. Under X11 the program writes it itself (see WindowIcon).
    qt::AfterFirstPaint icon_after_first_paint([&icon, &window_icon] {
        if (qt::OnX11())
            window_icon.Start(icon.TakePictures());
        else if (QApplication::windowIcon().isNull())
            QApplication::setWindowIcon(icon.Icon());
    });
    const std::string title = ApplicationTitle(ExecutablePath(argc, argv));
    qt::HandlerGuard guard(title);
    qt::QtApplication application(title);
    // A stop from outside is "Выход": the loop ends once the running handler has returned.
    qt::StopSignals stop_signals([&application] { application.Terminate(); });

    // Errors while the forms are built or first shown are shown in the error box; the program
    // then ends without running its event loop.
    std::unique_ptr<qt::GameProgram> program;
    if (const std::optional<std::string> startup_error =
            StartGame(program, application, guard, icon_after_first_paint, window_icon)) {
        if (!window_icon.Started() && QApplication::windowIcon().isNull())
            QApplication::setWindowIcon(icon.Icon());
        guard.ShowErrorBox(*startup_error);
        return 0;
    }

    if (!application.TerminateRequested())
        QApplication::exec();
    program.reset();
    return 0;
}
