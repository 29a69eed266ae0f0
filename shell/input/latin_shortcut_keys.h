#pragma once

#include "shell/input/key_map.h"

class QKeyEvent;
class QObject;

namespace klyuchik::qt {

// The Latin letter (Qt::Key_A to Qt::Key_Z) of the physical key of a key press made with Ctrl
// (Shift allowed; Alt, AltGr and Meta not) whose key the layout gives no Latin letter; 0
// otherwise. A layout with Latin letters keeps its own: its Ctrl+A stays where it types "a".
int LatinShortcutKey(const QKeyEvent& event, NativeKeys native_keys);

// Makes the standard edit shortcuts (Ctrl+A, C, V, X, Z and the others) work by the physical
// key under any layout, as the desktop's other programs do. Qt's widgets match them by the key
// the active layout gives; where one of the keymap's layouts is Latin, Qt already hands over
// its letter with Ctrl held, but a Russian layout alone gives Cyrillic letters and the
// shortcuts do nothing. For such a press the window gets the same press with the Latin key
// instead: the same modifiers, native codes and text, so the game's key codes (read from the
// physical key) and the typed character stay what they were. The input hub hands it every key
// press a window of the program gets: the edit boxes of both windows and the message boxes.
class LatinShortcutKeys {
  public:
    explicit LatinShortcutKeys(NativeKeys native_keys) : native_keys_(native_keys) {}

    // Where the press needs the Latin key, sends the window the Latin press in its place and
    // returns true: the first press is then to go no further.
    bool SendLatinPress(QObject* window, QKeyEvent& press) const;

  private:
    NativeKeys native_keys_;
};

}  // namespace klyuchik::qt
