/*
 * Passes key presses in one edit box to the form's handler before the box acts on them; the base
 * class picks the receiver and calls RouteKey.
 */
#include "shell/input/form4_router.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>

#include "surface/virtual_keys.h"

namespace klyuchik::qt {

Form4Router::Form4Router(const Form4Widgets& widgets, Form4InputHandlers& handlers, InputHub& hub,
                         HandlerGuard& guard, QObject* parent)
    : FormRouter(widgets.window, widgets.client, hub, guard, parent),
      widgets_(widgets),
      handlers_(handlers) {}

bool Form4Router::RouteKey(QWidget* receiver, const QKeyEvent& event) {
    const std::uint16_t key = VirtualKey(event);
    // Tab belongs to the focus chain, which Qt runs.
    if (receiver == widgets_.Edit1 && key != vk::kTab) {
        const ShiftState shift = KeyShift(event);
        // The handler gets its own copy of the key code, so changing Key does not alter what the
        // box receives.
        RunHandler([&, Key = key]() mutable { handlers_.Form4Edit1KeyDown(Key, shift); });
    }
    return AltTypesNothing(receiver, event);
}

}  // namespace klyuchik::qt
