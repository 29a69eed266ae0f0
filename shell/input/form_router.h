#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>

#include "shell/input/handler_guard.h"
#include "shell/input/input_hub.h"
#include "shell/input/key_map.h"
#include "shell/input/modifier_tracker.h"
#include "shell/widgets/client_area.h"
#include "surface/shift_state.h"

class QContextMenuEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;

namespace klyuchik::qt {

// What every form's input binding shares, following the game's rules rather than Qt's
// propagation of unhandled events to parents:
// - A key press goes to the control that has the focus (or the form itself while none has it),
//   once: Qt passes keys a control ignores on to its parents, which must not take them too.
// - A mouse event is seen once, where the window system delivers it to the form's window, and
//   goes to the control under the pointer, or, while the left button is held, to where that
//   button went down. A left press on the bare client area captures the mouse: the form then
//   gets every move anywhere, in client coordinates, until the button comes up. The second
//   press of a double click is a press like any other here; it only gives no click.
// The input hub hands the router the events of its window, once each, after the modifier
// tracker has seen them (input_hub.h).
class FormRouter : public QObject {
    Q_OBJECT

  public:
    FormRouter(QWidget* window, ClientArea* client, InputHub& hub, HandlerGuard& guard,
               QObject* parent = nullptr);
    ~FormRouter() override;

    QWidget* window() const { return window_; }

    // An event the hub hands on: one for this form's window, or one of its widgets, or a key
    // press the window handed to a widget. Returns whether the event is to go no further.
    bool Route(QObject* watched, QEvent* event);

    // Whether a left press on the bare client area holds the mouse.
    bool Capturing() const { return left_press_ && *left_press_ == client_; }

    // Ends the capture: later moves reach the form only over its bare client area.
    void ReleaseCapture();

  protected:
    // A key press whose first receiver is `receiver`: the focused control, or the window while
    // none has the focus. Returns whether the control is to see no more of the key.
    virtual bool RouteKey(QWidget* receiver, const QKeyEvent& event) = 0;
    // Text an input method (a dead key, Compose, an IME) commits to `receiver`, one of this
    // form's widgets. Returns whether the text is taken from the widget (see TypeCommittedText).
    virtual bool RouteCommittedText(QWidget* /*receiver*/, const QInputMethodEvent&) {
        return false;
    }
    // A move over the bare client area, or anywhere while the capture holds.
    virtual void OnFormMouseMove(ShiftState, QPoint /*client*/) {}
    // A move that goes to a control, in the control's coordinates.
    virtual void OnControlMouseMove(QWidget*, ShiftState, QPoint /*local*/) {}
    // The left button went down on the control and came up inside its rectangle as the control
    // then stands, and the press was not the second of a double click.
    virtual void OnControlClick(QWidget*) {}
    // The right button came up over the widget (null: over none of this form's).
    virtual void OnRightRelease(QWidget*, QPoint /*global*/) {}
    // A context menu event for the widget; returns whether it is taken from the widget.
    virtual bool OnContextMenu(QWidget*, const QContextMenuEvent&) { return false; }

    // The key code, the modifiers held, and the typed character of a key press. The character
    // is none for keys that type nothing and while Alt makes the key a menu key.
    std::uint16_t VirtualKey(const QKeyEvent& event) const;
    ShiftState KeyShift(const QKeyEvent& event) const;
    std::optional<char32_t> TypedCharacter(const QWidget* receiver, const QKeyEvent& event) const;
    // With Alt held a key types no character into a line: Alt+C belongs to the chord, not to
    // the text. AltGr still types.
    bool AltTypesNothing(const QWidget* receiver, const QKeyEvent& event) const;

    // Types the text the event commits into the line one character at a time, each after
    // `key_press` has seen it, as if each were typed on a plain layout; the rest of the event
    // (the text still being composed) then goes on to the line. Returns false, and does
    // nothing, where the event commits nothing or the receiver is no line that takes text.
    bool TypeCommittedText(QWidget* receiver, const QInputMethodEvent& event,
                           const std::function<void(char32_t)>& key_press);

    // Runs a call of a handler through the guard; an exception that leaves it ends the capture.
    template <typename Call>
    void RunHandler(Call&& call) {
        if (!guard_.Run(std::forward<Call>(call)))
            ReleaseCapture();
    }

    ClientArea* client() const { return client_; }

  private:
    QWidget* KeyReceiver() const;
    void OnMouseEvent(const QMouseEvent& event);
    void OnMouseMove(const QMouseEvent& event, ShiftState shift);
    // The form's widget under the point of the window (its own coordinates): the client area
    // itself where no visible control covers it, a control, something else of the form (its
    // menu bar, the window), or null outside the window.
    QWidget* WidgetAt(const QPoint& local) const;
    QWidget* ControlOf(QWidget* widget) const;

    QWidget* window_;
    ClientArea* client_;
    InputHub& hub_;
    ModifierTracker& tracker_;
    HandlerGuard& guard_;
    NativeKeys native_keys_;
    // The widget the key press now being delivered went to first.
    QPointer<QWidget> key_receiver_;
    // Where the left button that is held went down: the client area, a control, or null for
    // elsewhere; empty while the button is up.
    std::optional<QPointer<QWidget>> left_press_;
    bool left_press_double_ = false;
};

}  // namespace klyuchik::qt
