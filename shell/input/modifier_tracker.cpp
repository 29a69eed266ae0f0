#include "shell/input/modifier_tracker.h"

#include <QKeyEvent>
#include <optional>

#include "shell/x11/x11_connection.h"
#include "shell/x11/x11_keyboard.h"
#include "surface/virtual_keys.h"

namespace klyuchik::qt {

namespace {

std::optional<ShiftMember> MemberOfKey(std::uint16_t virtual_key) {
    switch (virtual_key) {
        case vk::kShift:
            return ssShift;
        case vk::kMenu:
            return ssAlt;
        case vk::kControl:
            return ssCtrl;
        default:
            return std::nullopt;
    }
}

constexpr std::uint64_t kQtKeyIdentity = std::uint64_t{1} << 32;
constexpr std::uint64_t kRightAltScanCode = 108;  // the X keycode of the right Alt (AltGr)

// A press and its release come with the same scan code, even where the layout gives the key
// a different meaning while it is held (Alt under Shift arrives as Meta).
std::uint64_t KeyIdentity(const QKeyEvent& event) {
    if (event.nativeScanCode() != 0)
        return event.nativeScanCode();
    return kQtKeyIdentity | static_cast<std::uint32_t>(event.key());
}

}  // namespace

ShiftState ShiftOfQtModifiers(Qt::KeyboardModifiers modifiers) {
    ShiftState shift;
    if (modifiers.testFlag(Qt::ShiftModifier))
        shift.Add(ssShift);
    if (modifiers.testFlag(Qt::AltModifier))
        shift.Add(ssAlt);
    if (modifiers.testFlag(Qt::ControlModifier))
        shift.Add(ssCtrl);
    return shift;
}

ModifierTracker::ModifierTracker(NativeKeys native_keys) : native_keys_(native_keys) {}

ShiftState ModifierTracker::Modifiers(Qt::KeyboardModifiers qt_modifiers) const {
    ShiftState shift = ShiftOfQtModifiers(qt_modifiers);
    for (const auto& [key, member] : held_)
        shift.Add(member);
    return shift;
}

bool ModifierTracker::MenuAltHeld(Qt::KeyboardModifiers qt_modifiers) const {
    if (qt_modifiers.testFlag(Qt::AltModifier))
        return true;
    for (const auto& [key, member] : held_) {
        if (member == ssAlt && key != kRightAltScanCode)
            return true;
    }
    return false;
}

void ModifierTracker::KeyboardFocusCameBack() {
    std::erase_if(held_, [](const auto& entry) {
        const std::uint64_t key = entry.first;
        return key < kQtKeyIdentity && X11KeyIsDown(static_cast<std::uint32_t>(key)) == false;
    });
}

void ModifierTracker::Forget() {
    held_.clear();
}

void ModifierTracker::Observe(const QEvent& event) {
    switch (event.type()) {
        case QEvent::KeyPress:
            Track(static_cast<const QKeyEvent&>(event), true);
            break;
        case QEvent::KeyRelease:
            Track(static_cast<const QKeyEvent&>(event), false);
            break;
        case QEvent::ApplicationDeactivate:
            // A key released in another program never reaches us. Where the X server can be
            // asked, the keys still held are sorted out at the next activation instead, so that
            // a key held through a frame change (which deactivates for a moment) stays held.
            if (!OnX11())
                Forget();
            break;
        default:
            break;
    }
}

void ModifierTracker::Track(const QKeyEvent& event, bool pressed) {
    // An auto-repeating key stays down between its repeats.
    if (!pressed && event.isAutoRepeat())
        return;
    const std::optional<ShiftMember> member = MemberOfKey(VirtualKeyOf(event, native_keys_));
    if (!member)
        return;
    if (pressed) {
        held_[KeyIdentity(event)] = *member;
    } else {
        held_.erase(KeyIdentity(event));
    }
}

}  // namespace klyuchik::qt
