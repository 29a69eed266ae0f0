#pragma once

#include <QtCore/qnamespace.h>
#include <cstdint>
#include <functional>
#include <optional>

namespace klyuchik::qt {

// Tells the player's returns to the program apart in Qt's reports of the application's state.
// Qt reports the application active whenever one of its windows becomes active while none was.
// The program's own showing and hiding of its windows can leave it without an active window
// for a moment (a hidden active window, until the window manager has focused the other one):
// the report of that gap ending is no return, since the program never left the foreground.
class ApplicationReturns {
  public:
    // `now_ms`: a steady clock in milliseconds; the system's by default.
    explicit ApplicationReturns(std::function<std::int64_t()> now_ms = {});

    // The program has shown or hidden one of its own windows.
    void OwnSwitch();
    // Called with every report of Qt; true when it is a return to the program.
    bool IsReturn(Qt::ApplicationState state);

    // How long after its own switch a loss of the activation counts as caused by it, and its
    // end as no return. Qt on X11 reports the loss 400 ms after the focus went, unless another
    // of its windows took the focus meanwhile; the window manager may take a while under load.
    static constexpr std::int64_t kOwnGapMs = 1500;

  private:
    bool WithinOwnGap() const;

    std::function<std::int64_t()> now_ms_;
    std::optional<std::int64_t> own_switch_at_;
    bool left_by_own_switch_ = false;
};

}  // namespace klyuchik::qt
