/*
 * Keeps a map of the modifier keys held down, fed by an event filter on the whole application.
 * Each key press or release passes through the filter to Track, which enters or removes the
 * physical key. Modifiers then joins that map with the flags Qt gives for an event, so a key
 * counts as held if either source says so. The map is emptied when the application stops being
 * active.
 */
#include "shell/qt/modifier_tracker.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <optional>

#include "shell/surface/virtual_keys.h"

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

// A press and its release come with the same scan code, even where the layout gives the key
// a different meaning while it is held (Alt under Shift arrives as Meta).
std::uint64_t KeyIdentity(const QKeyEvent& event) {
    if (event.nativeScanCode() != 0)
        return event.nativeScanCode();
    // The bit above the 32 bits of a scan code keeps the two kinds of identity apart:
    // Qt::Key_Shift, 0x01000020, becomes 0x101000020.
    return (std::uint64_t{1} << 32) | static_cast<std::uint32_t>(event.key());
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

ModifierTracker::ModifierTracker(NativeKeys native_keys, QObject* parent)
    : QObject(parent), native_keys_(native_keys) {
    QCoreApplication::instance()->installEventFilter(this);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state != Qt::ApplicationActive)
                    Forget();
            });
}

ModifierTracker::~ModifierTracker() {
    // The application object may already be gone at shutdown.
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

ShiftState ModifierTracker::Modifiers(Qt::KeyboardModifiers qt_modifiers) const {
    ShiftState shift = ShiftOfQtModifiers(qt_modifiers);
    // Held keys only add to Qt's flags: with Alt in the map and only Shift reported, the result
    // has both.
    for (const auto& [key, member] : held_)
        shift.Add(member);
    return shift;
}

void ModifierTracker::Forget() {
    held_.clear();
}

bool ModifierTracker::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
            Track(static_cast<const QKeyEvent&>(*event), true);
            break;
        case QEvent::KeyRelease:
            Track(static_cast<const QKeyEvent&>(*event), false);
            break;
        case QEvent::ApplicationDeactivate:
            Forget();
            break;
        default:
            break;
    }
    // The base filter returns false, so the keys still reach their receivers.
    return QObject::eventFilter(watched, event);
}

void ModifierTracker::Track(const QKeyEvent& event, bool pressed) {
    // An auto-repeating key stays down between its repeats.
    if (!pressed && event.isAutoRepeat())
        return;
    const std::optional<ShiftMember> member = MemberOfKey(VirtualKeyOf(event, native_keys_));
    if (!member)
        return;
    if (pressed) {
        // One event can pass the filter twice, for the window and then the widget; entering it
        // again under the same identity changes nothing.
        held_[KeyIdentity(event)] = *member;
    } else {
        held_.erase(KeyIdentity(event));
    }
}

}  // namespace klyuchik::qt
