#include "shell/program/display_check.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

namespace klyuchik::qt {
namespace {

// What the xcb platform says when its connection fails, before QGuiApplication gives up.
constexpr const char* kXcbCategory = "qt.qpa.xcb";
constexpr const char* kNoConnection = "could not connect to display";

struct HeldMessage {
    QtMsgType type;
    // The context's strings are the toolkit's own literals, which outlive the watch.
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

// A message handler is a plain function, so the one watch keeps its state here.
QtMessageHandler handed_on = nullptr;
std::vector<HeldMessage> held;
std::string program_name;

void HandOn(const HeldMessage& message) {
    const QMessageLogContext context(message.file, message.line, message.function,
                                     message.category);
    handed_on(message.type, context, message.text);
}

void HandOnHeld() {
    for (const HeldMessage& message : held)
        HandOn(message);
    held.clear();
}

void Watch(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (context.category != nullptr && std::strcmp(context.category, kXcbCategory) == 0 &&
        text.startsWith(QLatin1String(kNoConnection))) {
        const QString display = text.mid(static_cast<qsizetype>(std::strlen(kNoConnection)));
        std::fputs(DisplayFailureWatch::Line(program_name, display.trimmed().toStdString()).c_str(),
                   stderr);
        std::fflush(stderr);
        // Nothing is built yet that would need taking down.
        std::_Exit(1);
    }
    const HeldMessage message{type, context.file, context.line, context.function, context.category,
                              text};
    if (type == QtFatalMsg) {
        // Another failure: told as Qt tells it, and Qt aborts after this handler.
        HandOnHeld();
        HandOn(message);
        return;
    }
    held.push_back(message);
}

}  // namespace

DisplayFailureWatch::DisplayFailureWatch(std::string program) {
    program_name = std::move(program);
    handed_on = qInstallMessageHandler(Watch);
}

DisplayFailureWatch::~DisplayFailureWatch() {
    qInstallMessageHandler(handed_on);
    HandOnHeld();
}

std::string DisplayFailureWatch::Line(const std::string& program, const std::string& display) {
    if (display.empty())
        return program + ": cannot open an X display: DISPLAY is not set\n";
    return program + ": cannot open the X display '" + display + "'\n";
}

}  // namespace klyuchik::qt
