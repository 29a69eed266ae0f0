/*
 * Checks how a ModifierTracker works out which of Shift, Alt and Ctrl are down. Each test feeds it
 * events through Observe and then asks Modifiers, whose answer joins the keys seen held with the
 * modifiers Qt reports. Passing Qt::NoModifier therefore shows what the held keys alone
 * contribute. The scan codes follow XKB numbering, to match the mode the tracker is built with.
 */
#include "shell/input/modifier_tracker.h"

#include <QKeyEvent>
#include <cstdint>

#include <gtest/gtest.h>

#include "tests/shell/xkb_keycodes.h"

namespace klyuchik::qt {
namespace {

using namespace xkb;

class ModifierTrackerTest : public ::testing::Test {
  protected:
    // Key events as the input binding hands them on, wherever they go in the program.
    void Send(QEvent::Type type, int qt_key, Qt::KeyboardModifiers modifiers,
              std::uint32_t scan_code, bool auto_repeat = false) {
        QKeyEvent event(type, qt_key, modifiers, scan_code, 0, 0, QString(), auto_repeat);
        tracker.Observe(event);
    }
    void Press(int qt_key, std::uint32_t scan_code, Qt::KeyboardModifiers modifiers = {}) {
        Send(QEvent::KeyPress, qt_key, modifiers, scan_code);
    }
    void Release(int qt_key, std::uint32_t scan_code, Qt::KeyboardModifiers modifiers = {}) {
        Send(QEvent::KeyRelease, qt_key, modifiers, scan_code);
    }

    // GoogleTest builds a new fixture for each test, so no held key carries over from one test to
    // the next.
    ModifierTracker tracker{NativeKeys::kXkbKeycode};
};

TEST_F(ModifierTrackerTest, EachModifierKeyCountsWhileHeld) {
    const struct {
        int qt_key;
        std::uint32_t scan_code;
        ShiftState expected;
    } cases[] = {
        {Qt::Key_Shift, kLeftShift, {ssShift}}, {Qt::Key_Shift, kRightShift, {ssShift}},
        {Qt::Key_Control, kLeftCtrl, {ssCtrl}}, {Qt::Key_Control, kRightCtrl, {ssCtrl}},
        {Qt::Key_Alt, kLeftAlt, {ssAlt}},       {Qt::Key_AltGr, kRightAlt, {ssAlt}},
    };
    // All six cases share one tracker, so the check for an empty set after each release also
    // guarantees the next case a clean start.
    for (const auto& c : cases) {
        Press(c.qt_key, c.scan_code);
        EXPECT_EQ(tracker.Modifiers(Qt::NoModifier), c.expected) << c.scan_code;
        Release(c.qt_key, c.scan_code);
        EXPECT_EQ(tracker.Modifiers(Qt::NoModifier), ShiftState{}) << c.scan_code;
    }
}

// Where Alt+Shift switches the layout, the Alt key arrives as something else and Qt drops Alt
// from the modifiers; the key is still down, and its release is matched by scan code.
TEST_F(ModifierTrackerTest, AltHeldAsLayoutSwitchStillCounts) {
    Press(Qt::Key_Shift, kLeftShift);
    Press(Qt::Key_Meta, kLeftAlt, Qt::ShiftModifier);
    EXPECT_EQ(tracker.Modifiers(Qt::ShiftModifier), (ShiftState{ssShift, ssAlt}));
    Release(Qt::Key_unknown, kLeftAlt, Qt::ShiftModifier);
    // Shift was never released and Qt still reports it, so only Alt leaves the set.
    EXPECT_EQ(tracker.Modifiers(Qt::ShiftModifier), ShiftState{ssShift});
}

TEST_F(ModifierTrackerTest, QtModifiersCountWithoutAnyKeySeen) {
    EXPECT_EQ(tracker.Modifiers(Qt::ShiftModifier | Qt::AltModifier | Qt::ControlModifier),
              (ShiftState{ssShift, ssAlt, ssCtrl}));
    // Meta and the keypad flag have no counterpart in the result, so they add nothing.
    EXPECT_EQ(tracker.Modifiers(Qt::MetaModifier | Qt::KeypadModifier), ShiftState{});
}

// Held keys must be told apart by scan code: with a single Shift flag, releasing the left key
// would clear Shift while the right one is still down.
TEST_F(ModifierTrackerTest, ReleasingOneShiftKeepsTheOther) {
    Press(Qt::Key_Shift, kLeftShift);
    Press(Qt::Key_Shift, kRightShift);
    Release(Qt::Key_Shift, kLeftShift);
    EXPECT_EQ(tracker.Modifiers(Qt::NoModifier), ShiftState{ssShift});
    Release(Qt::Key_Shift, kRightShift);
    EXPECT_EQ(tracker.Modifiers(Qt::NoModifier), ShiftState{});
}

TEST_F(ModifierTrackerTest, AutoRepeatReleaseKeepsTheKeyHeld) {
    Press(Qt::Key_Alt, kLeftAlt);
    // Key repeat can send releases while the key stays down; counting this one would drop Alt too
    // early.
    Send(QEvent::KeyRelease, Qt::Key_Alt, Qt::AltModifier, kLeftAlt, /*auto_repeat=*/true);
    EXPECT_EQ(tracker.Modifiers(Qt::NoModifier), ShiftState{ssAlt});
}

TEST_F(ModifierTrackerTest, OtherKeysAreNotModifiers) {
    Press(Qt::Key_C, 54);
    Press(Qt::Key_Super_L, 133);
    Press(Qt::Key_CapsLock, 66);
    EXPECT_EQ(tracker.Modifiers(Qt::NoModifier), ShiftState{});
}

// A key released while another program has the keyboard never reaches us.
TEST_F(ModifierTrackerTest, DeactivationForgetsHeldKeys) {
    Press(Qt::Key_Alt, kLeftAlt);
    Press(Qt::Key_Control, kLeftCtrl);
    // Neither key gets a release here, so this one event, which is not a key event, has to clear
    // both.
    tracker.Observe(QEvent(QEvent::ApplicationDeactivate));
    EXPECT_EQ(tracker.Modifiers(Qt::NoModifier), ShiftState{});
}

}  // namespace
}  // namespace klyuchik::qt
