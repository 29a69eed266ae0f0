#pragma once

#include <cstdint>

#include "shell/input/form_router.h"
#include "shell/windows/form1_widgets.h"
#include "surface/shift_state.h"

namespace klyuchik::qt {

// The handlers of the second window's events that its router calls. Named with their form:
// one object may implement the handlers of both windows, whose edit boxes share a name.
class Form4InputHandlers {
  public:
    virtual void Form4Edit1KeyDown(std::uint16_t& Key, ShiftState Shift) = 0;

  protected:
    ~Form4InputHandlers() = default;
};

// Binds the second window's input: the key-downs of its Edit1, Enter included, go to its
// Edit1KeyDown once each. The window itself has no handlers.
class Form4Router : public FormRouter {
    Q_OBJECT

  public:
    // The handlers outlive the router.
    Form4Router(const Form4Widgets& widgets, Form4InputHandlers& handlers, InputHub& hub,
                HandlerGuard& guard, QObject* parent = nullptr);

  protected:
    bool RouteKey(QWidget* receiver, const QKeyEvent& event) override;

  private:
    Form4Widgets widgets_;
    Form4InputHandlers& handlers_;
};

}  // namespace klyuchik::qt
