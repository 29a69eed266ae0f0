#pragma once

#include <QObject>
#include <Qt>
#include <cstdint>
#include <map>

#include "shell/qt/key_map.h"
#include "shell/surface/shift_state.h"

class QKeyEvent;

namespace klyuchik::qt {

// Which of Shift, Alt and Ctrl are held, from the modifier keys seen going down and up anywhere
// in the program, together with what Qt reports. Qt's modifiers alone are not enough: where the
// layout switch sits on Alt+Shift, the Alt key turns into a group switch and Alt vanishes from
// them while the key is still held.
class ModifierTracker : public QObject {
    Q_OBJECT

  public:
    // Watches every key event of the application from construction on.
    explicit ModifierTracker(NativeKeys native_keys, QObject* parent = nullptr);
    ~ModifierTracker() override;

    // The modifier members held, from the keys seen and from Qt's own modifier flags.
    ShiftState Modifiers(Qt::KeyboardModifiers qt_modifiers) const;

    // Forget every key seen held, as when the program loses the foreground: a key released in
    // another program never reaches us.
    void Forget();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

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
