#include "shell/input/form4_router.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>

#include "surface/virtual_keys.h"

namespace klyuchik::qt {

Form4Router::Form4Router(const Form4Widgets& widgets, Form4InputHandlers handlers,
                         ModifierTracker& tracker, HandlerGuard& guard, NativeKeys native_keys,
                         QObject* parent)
    : FormRouter(widgets.window, widgets.client, tracker, guard, native_keys, parent),
      widgets_(widgets),
      handlers_(std::move(handlers)) {}

bool Form4Router::RouteKey(QWidget* receiver, const QKeyEvent& event) {
    const std::uint16_t key = VirtualKey(event);
    // Tab belongs to the focus chain, which Qt runs.
    if (receiver == widgets_.Edit1.IfBuilt() && key != vk::kTab)
        RunHandler(handlers_.Edit1KeyDown, key, KeyShift(event));
    return AltTypesNothing(receiver, event);
}

}  // namespace klyuchik::qt
