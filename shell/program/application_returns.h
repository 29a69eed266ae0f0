#pragma once

#include <QtCore/qnamespace.h>
#include <cstdint>
#include <functional>
#include <optional>

class QWindow;

namespace klyuchik::qt {

// Tells the player's returns to the program apart in Qt's reports of the application's state.
// Qt reports the application active whenever one of its windows becomes active while none was.
// The program's own showing and hiding of its windows can leave it without an active window
// for a moment (a hidden active window, until the window manager has focused the other one):
// the report of that gap ending is no return, since the program never left the foreground.
//
// Decided by the order of the reports: a switch of the program's own waits for the focus to
// reach the window it meant; a loss of the activation while it waits is the switch's gap, and
// the activation that follows ends the gap, however long the manager takes. Once the focus has
// arrived, the next loss is the player's own departure, however soon it comes.
class ApplicationReturns {
  public:
    // `now_ms`: a steady clock in milliseconds, the system's by default; read only for the
    // fallback below.
    explicit ApplicationReturns(std::function<std::int64_t()> now_ms = {});

    // The program is about to show `shown`, or has just hidden `hidden`; `focus` is Qt's focus
    // window at that moment. A shown window waits for the focus; a hidden one for the focus on
    // any other window of the program. Nothing waits when the focus is already there.
    void OwnShow(const QWindow* shown, const QWindow* focus);
    void OwnHide(const QWindow* hidden, const QWindow* focus);
    // Called with every change of Qt's focus window (null: none of the program's).
    void FocusWindowChanged(const QWindow* focus);
    // Called with every report of Qt; true when it is a return to the program.
    bool IsReturn(Qt::ApplicationState state);

    // The fallback for a switch the manager never answers with the focus (one that keeps the
    // focus where it was, refusing a shown window): a loss of the activation this long after
    // such a switch is the player's own departure.
    static constexpr std::int64_t kUnansweredSwitchMs = 5000;

  private:
    struct Switch {
        const QWindow* window;
        bool shown;
        std::int64_t at_ms;
    };
    static bool Answers(const Switch& own_switch, const QWindow* focus);
    void Begin(Switch own_switch, const QWindow* focus);

    std::function<std::int64_t()> now_ms_;
    std::optional<Switch> waiting_;
    bool in_own_gap_ = false;
};

}  // namespace klyuchik::qt
