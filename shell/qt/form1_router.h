#pragma once

#include <QObject>
#include <QPointer>
#include <QProxyStyle>
#include <cstdint>
#include <functional>
#include <memory>

#include "shell/qt/form1_widgets.h"
#include "shell/qt/handler_guard.h"
#include "shell/qt/key_map.h"
#include "shell/qt/modifier_tracker.h"
#include "shell/surface/shift_state.h"

class QKeyEvent;
class QMouseEvent;

namespace klyuchik {
class Game;
}

namespace klyuchik::qt {

// The gesture handlers of the main window that the router calls.
struct Form1InputHandlers {
    std::function<void(std::uint16_t& Key, ShiftState Shift)> FormKeyDown;
    std::function<void(ShiftState Shift, std::int32_t X, std::int32_t Y)> FormMouseMove;
};

// A style that keeps Alt pressed and released alone from moving the focus into the menu bar:
// the game reads Alt as part of its chords.
class MenuAltKeyStyle : public QProxyStyle {
    Q_OBJECT

  public:
    explicit MenuAltKeyStyle(const QString& base_style);
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override;
};

// Binds the main window's key and mouse input to its gesture handlers, following the game's
// rules rather than Qt's propagation of unhandled events to parents:
// - FormKeyDown gets the key-downs of the form itself (no control focused), of Edit2 and of
//   Button1, never those of Edit1; the key then goes on to the focused control as usual.
//   Tab only moves the focus; on Button1 the arrows only move the focus and Enter clicks it.
// - FormMouseMove gets the moves over the bare client area and, while the left button pressed
//   on the bare client area is held, every move anywhere, in client coordinates.
// - A focused control that is hidden gives the keys back to the form itself.
class Form1Router : public QObject {
    Q_OBJECT

  public:
    Form1Router(const Form1Widgets& widgets, Game& game, HandlerGuard& guard,
                QObject* parent = nullptr);
    Form1Router(const Form1Widgets& widgets, Form1InputHandlers handlers, HandlerGuard& guard,
                NativeKeys native_keys, QObject* parent = nullptr);
    ~Form1Router() override;

    // Whether a left press on the bare client area holds the mouse.
    bool Capturing() const { return left_press_ == LeftPress::kBareClient; }

    // Ends the capture: later moves reach the form only over its bare client area.
    void ReleaseCapture();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Where the left button that is held went down.
    enum class LeftPress { kNone, kBareClient, kElsewhere };

    QWidget* KeyReceiver() const;
    bool RouteKeyPress(QObject* receiver, const QKeyEvent& event);
    bool IsFormKeyReceiver(const QObject* receiver) const;
    bool AltTypesNothing(const QObject* receiver, const QKeyEvent& event);
    void OnMouseEvent(QWidget* receiver, const QMouseEvent& event);
    bool OverBareClient(const QPoint& global, const QPoint& client) const;
    void DisableMenuAltKey();

    Form1Widgets widgets_;
    Form1InputHandlers handlers_;
    HandlerGuard& guard_;
    NativeKeys native_keys_;
    std::unique_ptr<ModifierTracker> tracker_;
    // The widget the key press now being delivered went to first; Qt then passes keys the
    // widget ignores on to its parents, which must not take them for their own.
    QPointer<QWidget> key_receiver_;
    LeftPress left_press_ = LeftPress::kNone;
};

}  // namespace klyuchik::qt
