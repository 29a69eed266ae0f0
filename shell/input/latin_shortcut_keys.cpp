#include "shell/input/latin_shortcut_keys.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "surface/virtual_keys.h"

namespace klyuchik::qt {

int LatinShortcutKey(const QKeyEvent& event, NativeKeys native_keys) {
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    if (!modifiers.testFlag(Qt::ControlModifier) || modifiers.testFlag(Qt::AltModifier) ||
        modifiers.testFlag(Qt::MetaModifier) || modifiers.testFlag(Qt::GroupSwitchModifier)) {
        return 0;
    }
    if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z)
        return 0;
    const std::uint16_t key = VirtualKeyOf(event, native_keys);
    if (key < vk::Letter('A') || key > vk::Letter('Z'))
        return 0;
    return Qt::Key_A + (key - vk::Letter('A'));
}

// Taken where the window gets the press, before it picks the focused widget: the Latin press
// then goes the whole usual way (input binding, focused widget, its parents) in place of the
// first.
bool LatinShortcutKeys::SendLatinPress(QObject* window, QKeyEvent& press) const {
    const int latin = LatinShortcutKey(press, native_keys_);
    if (latin == 0)
        return false;
    QKeyEvent latin_press(QEvent::KeyPress, latin, press.modifiers(), press.nativeScanCode(),
                          press.nativeVirtualKey(), press.nativeModifiers(), press.text(),
                          press.isAutoRepeat(), static_cast<quint16>(press.count()),
                          press.device());
    latin_press.setTimestamp(press.timestamp());
    QCoreApplication::sendEvent(window, &latin_press);
    press.setAccepted(latin_press.isAccepted());
    return true;
}

}  // namespace klyuchik::qt
