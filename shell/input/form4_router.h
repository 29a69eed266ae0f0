#pragma once

#include <cstdint>
#include <functional>

#include "shell/input/form_router.h"
#include "shell/windows/form1_widgets.h"
#include "surface/shift_state.h"

namespace klyuchik::qt {

// The handlers of the second window's events that its router calls.
struct Form4InputHandlers {
    std::function<void(std::uint16_t& Key, ShiftState Shift)> Edit1KeyDown;
};

// Binds the second window's input: the key-downs of its Edit1, Enter included, go to its
// Edit1KeyDown once each. The window itself has no handlers.
class Form4Router : public FormRouter {
    Q_OBJECT

  public:
    Form4Router(const Form4Widgets& widgets, Form4InputHandlers handlers, ModifierTracker& tracker,
                HandlerGuard& guard, NativeKeys native_keys, QObject* parent = nullptr);

  protected:
    bool RouteKey(QWidget* receiver, const QKeyEvent& event) override;

  private:
    Form4Widgets widgets_;
    Form4InputHandlers handlers_;
};

}  // namespace klyuchik::qt
