#include "shell/x11/manager_round_trip.h"

#include <QWidget>
#include <chrono>

#include "shell/x11/x11_connection.h"
#include "shell/x11/x11_frame_extents.h"

namespace klyuchik::qt {
namespace {

// The fallback for a manager that lists the request and does not answer it for a window that
// was never shown (KWin): longer than any answer takes.
constexpr std::chrono::milliseconds kAnswerFallback(100);

}  // namespace

void AwaitWindowManager(QWidget* owner) {
    if (!owner || !X11Connection())
        return;
    auto* probe = owner->findChild<QWidget*>(QStringLiteral("klyuchik_manager_probe"),
                                             Qt::FindDirectChildrenOnly);
    if (!probe) {
        // A window of its own that is never shown: only the answer is read off it.
        probe = new QWidget(owner, Qt::Window | Qt::FramelessWindowHint);
        probe->setObjectName(QStringLiteral("klyuchik_manager_probe"));
    }
    FrameExtentsRequest(probe, false, kAnswerFallback).Wait();
}

}  // namespace klyuchik::qt
