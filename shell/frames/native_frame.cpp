#include "shell/frames/native_frame.h"

#include <QWidget>
#include <QWindow>
#include <chrono>

#include "shell/frames/frame_watch.h"
#include "shell/frames/window_frame_view.h"
#include "shell/x11/x11_connection.h"
#include "shell/x11/x11_frame_extents.h"
#include "shell/x11/x11_frame_hints.h"

namespace klyuchik::qt {
namespace {

// How long the window manager may take to say which frame a window will get.
constexpr std::chrono::milliseconds kFrameExtentsTimeout(100);

}  // namespace

void NativeFrame::Make() {
    made_ = true;
    window_->winId();  // the native window must exist for the hints
    WriteFrameHints(window_, model_.Style());
    WriteBlankNameIfUntitled();
    // The window is hidden now: ask the window manager which frame it will give; the size hints
    // that tell it whether the frame is sizeable are written.
    request_.emplace(window_, model_.Style() != BorderStyle::bsNone, kFrameExtentsTimeout);
    request_style_ = model_.Style();
    watch_.WatchNativeWindow();
}

bool NativeFrame::TakeAnswer() {
    if (!request_)
        return false;
    const std::optional<QMargins> extents = request_->Wait();
    request_.reset();
    if (extents)
        model_.AnswerFrameRequest(request_style_, ToEdges(*extents));
    // A manager that answers says what the frame is; one that does not may draw a shadow
    // inside its frame window (a borderless window's too), which is not part of the window the
    // player sees. It can be read only once the window is mapped in its new frame.
    // A manager that writes the extents only once the window is mapped (KWin answers no
    // request) describes its frames all the same, and places windows as asked.
    const bool described = extents || ManagerWritesFrameExtents(window_);
    model_.SetShadow(described ? std::optional<FrameEdges>(FrameEdges{}) : std::nullopt);
    places_from_creation_ = !described && OnX11();
    return true;
}

void NativeFrame::CreateAt(const QPoint& frame_corner) {
    window_->windowHandle()->destroy();
    // The client's own geometry, not move(): Qt would add the old frame's margins and ask the
    // manager for that place before mapping, which weston answers by moving the window away.
    window_->setGeometry(QRect(frame_corner, window_->size()));
    window_->winId();
    WriteFrameHints(window_, model_.Style());
    WriteBlankNameIfUntitled();
    watch_.WatchNativeWindow();
}

void NativeFrame::WriteBlankNameIfUntitled() const {
    if (window_->windowTitle().isEmpty())
        WriteBlankWindowName(window_);
}

}  // namespace klyuchik::qt
