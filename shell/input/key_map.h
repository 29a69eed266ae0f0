#pragma once

#include <QStringView>
#include <cstdint>

class QKeyEvent;

namespace klyuchik::qt {

// What a platform puts into a key event's native fields.
enum class NativeKeys {
    kXkbKeycode,         // X11 and Wayland: nativeScanCode() is the XKB keycode (evdev code + 8)
    kWindowsVirtualKey,  // Windows: nativeVirtualKey() already is the virtual-key code
    kNone,               // nothing usable: only the Qt key
};

NativeKeys NativeKeysOfPlatform(QStringView platform_name);
NativeKeys NativeKeysOfRunningPlatform();

// The virtual-key code of the physical key behind an XKB keycode, 0 for an unknown keycode.
// Independent of the keyboard layout: the L key is 76 whatever letter it types.
std::uint16_t VirtualKeyOfXkbKeycode(std::uint32_t keycode);

// The virtual-key code for a Qt key, 0 when there is none. The last resort when the event
// carries no native code: a letter of the Latin or the Russian layout gives the key it sits on,
// a shifted symbol of the US layout gives its unshifted key.
std::uint16_t VirtualKeyOfQtKey(int key, bool keypad);

// The virtual-key code of a key event: from the native code where the platform supplies one,
// otherwise from the Qt key. 0 for a key the game cannot name.
std::uint16_t VirtualKeyOf(const QKeyEvent& event, NativeKeys native_keys);

}  // namespace klyuchik::qt
