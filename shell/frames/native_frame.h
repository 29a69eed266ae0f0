#pragma once

#include <QPoint>
#include <optional>

#include "frame/frame_model.h"
#include "shell/x11/x11_frame_extents.h"

class QWidget;

namespace klyuchik::qt {

class FrameWatch;

// A top-level window's native window and what the window manager says of its frame: the native
// window is made with the frame's hints when first needed, the manager is asked which frame the
// style gets while the window is hidden, and its answer goes into the frame model.
class NativeFrame {
  public:
    NativeFrame(QWidget* window, FrameModel& model, FrameWatch& watch)
        : window_(window), model_(model), watch_(watch) {}

    bool Made() const { return made_; }
    void Ensure() {
        if (!made_)
            Make();
    }
    // Makes the native window (again, after a change of flags) with the hints of the model's
    // style, and asks the window manager which frame they give: the answer comes in while the
    // program goes on.
    void Make();
    // Reads the answer to the last question into the model, waiting for it if it is not in yet;
    // true if there was one to read.
    bool TakeAnswer();
    // Whether the answer is in, so that TakeAnswer would not wait.
    bool AnswerReady() const { return request_ && request_->Ready(); }

    // The manager gives no extents: such a manager (weston) may place a window only where its
    // native window was created, taking the corner it was created at for its frame's and no
    // later move, so each showing creates the native window anew at the frame's corner.
    bool PlacesFromCreation() {
        Ensure();
        TakeAnswer();
        return places_from_creation_;
    }
    // Replaces the hidden window's native window by one whose frame's corner is `frame_corner`.
    void CreateAt(const QPoint& frame_corner);

    // An untitled window carries a blank name, so that the manager draws no name of its own.
    void WriteBlankNameIfUntitled() const;

  private:
    QWidget* window_;
    FrameModel& model_;
    FrameWatch& watch_;
    bool made_ = false;
    std::optional<FrameExtentsRequest> request_;  // sent, its answer not yet read
    BorderStyle request_style_ = BorderStyle::bsNone;
    bool places_from_creation_ = false;
};

}  // namespace klyuchik::qt
