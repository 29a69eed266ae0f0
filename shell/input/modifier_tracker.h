#pragma once

#include <QEvent>
#include <Qt>
#include <cstdint>
#include <map>

#include "shell/input/key_map.h"
#include "surface/shift_state.h"

class QKeyEvent;

namespace klyuchik::qt {

// Which of Shift, Alt and Ctrl are held, from the modifier keys seen going down and up anywhere
// in the program, together with what Qt reports. Qt's modifiers alone are not enough: where the
// layout switch sits on Alt+Shift, the Alt key turns into a group switch and Alt vanishes from
// them while the key is still held.
// The input hub (input_hub.h) hands it every event and the window system's focus-in.
class ModifierTracker {
  public:
    explicit ModifierTracker(NativeKeys native_keys);

    // The modifier members held, from the keys seen and from Qt's own modifier flags. Whenever
    // the keyboard focus comes back, keys whose release was missed meanwhile are dropped.
    ShiftState Modifiers(Qt::KeyboardModifiers qt_modifiers) const;

    // Alt as the menu key: held as Qt reports it, or as a physical Alt other than the right
    // one, which many layouts use as AltGr to type characters.
    bool MenuAltHeld(Qt::KeyboardModifiers qt_modifiers) const;

    // Forget every key seen held.
    void Forget();

    // Follows the modifier keys going down and up, and the program losing the foreground.
    void Observe(const QEvent& event);

    // The keyboard focus came back to the program, as the window system says it, ahead of the
    // key events that follow: keys whose release was missed meanwhile are dropped.
    void KeyboardFocusCameBack();

  private:
    void Track(const QKeyEvent& event, bool pressed);

    NativeKeys native_keys_;
    // The modifier keys held, by the identity of the physical key (its native scan code, or its
    // Qt key when the event carries none), each with the member it stands for.
    std::map<std::uint64_t, ShiftMember> held_;
};

// Maps Qt's modifier flags to the shift state's members.
ShiftState ShiftOfQtModifiers(Qt::KeyboardModifiers modifiers);

}  // namespace klyuchik::qt
