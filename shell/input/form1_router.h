#pragma once

#include <QProxyStyle>
#include <cstdint>

#include "shell/input/form_router.h"
#include "shell/windows/form1_widgets.h"
#include "surface/shift_state.h"

namespace klyuchik::qt {

// The handlers of the main window's events that its router calls.
class Form1InputHandlers {
  public:
    virtual void FormKeyDown(std::uint16_t& Key, ShiftState Shift) = 0;
    virtual void FormMouseMove(ShiftState Shift, std::int32_t X, std::int32_t Y) = 0;
    virtual void Edit1KeyDown(std::uint16_t& Key, ShiftState Shift) = 0;
    virtual void Edit1KeyPress(char32_t& Key) = 0;
    virtual void Edit1MouseMove(ShiftState Shift, std::int32_t X, std::int32_t Y) = 0;
    virtual void Edit2KeyPress(char32_t& Key) = 0;
    virtual void Image1Click() = 0;
    // Button1's click event, whatever clicked it: the mouse, Space, or Enter.
    virtual void Button1OnClick() = 0;

  protected:
    ~Form1InputHandlers() = default;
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

// Binds the main window's input to its handlers:
// - FormKeyDown gets the key-downs of the form itself (no control focused), of Edit2 and of
//   Button1, never those of Edit1; the key then goes on to the focused control as usual.
//   Tab only moves the focus; on Button1 the arrows only move the focus and Enter clicks it.
// - Edit1's key-downs go to Edit1KeyDown, then the character the stroke types to Edit1KeyPress,
//   before the box applies it; Edit2's character goes to Edit2KeyPress after FormKeyDown.
//   Each character an input method commits (a dead key, Compose, an IME) goes to the box's
//   KeyPress handler before the box applies it, as a typed one does.
// - FormMouseMove gets the moves over the bare client area and, while the left button pressed
//   on the bare client area is held, every move anywhere; Edit1MouseMove the moves over Edit1.
// - A left press on Image1 released inside the picture where it then stands clicks it.
// - Every click of Button1 reaches Button1OnClick.
// - A right click over the client area, edit boxes aside, opens the pop-up menu when the button
//   comes up; the edit boxes open their own.
class Form1Router : public FormRouter {
    Q_OBJECT

  public:
    // The handlers outlive the router.
    Form1Router(const Form1Widgets& widgets, Form1InputHandlers& handlers, InputHub& hub,
                HandlerGuard& guard, QObject* parent = nullptr);

  protected:
    bool RouteKey(QWidget* receiver, const QKeyEvent& event) override;
    bool RouteCommittedText(QWidget* receiver, const QInputMethodEvent& event) override;
    void OnFormMouseMove(ShiftState shift, QPoint client) override;
    void OnControlMouseMove(QWidget* control, ShiftState shift, QPoint local) override;
    void OnControlClick(QWidget* control) override;
    void OnRightRelease(QWidget* widget, QPoint global) override;
    bool OnContextMenu(QWidget* widget, const QContextMenuEvent& event) override;

  private:
    void BindControls();
    bool RouteFormKey(QWidget* receiver, const QKeyEvent& event, std::uint16_t key,
                      ShiftState shift);
    bool IsFormKeyReceiver(const QWidget* receiver) const;
    bool InEditBox(const QWidget* widget) const;
    void DisableMenuAltKey();

    Form1Widgets widgets_;
    Form1InputHandlers& handlers_;
};

}  // namespace klyuchik::qt
