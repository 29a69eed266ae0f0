#pragma once

#include "surface/windows.h"
#include "tests/support/memory_controls.h"
#include "tests/support/memory_timer.h"

namespace klyuchik::testing {

// Both windows in memory, built from the forms' design tables: Form1 shown at its design place
// with every control hidden and the timers off, Form4 hidden.
struct MemoryWindows {
    explicit MemoryWindows(VirtualClock& clock);

    MemoryForm Form1;
    MemoryControl Image1;
    MemoryControl Label1;
    MemoryControl Edit1;
    MemoryControl StatusBar1;
    MemoryControl Edit2;
    MemoryControl Button1;
    MemoryStatusPanel StatusPanel1;
    MemoryTimer Timer1;
    MemoryTimer Reaction;
    MemoryMenuItem N11;
    MemoryMenuItem N1;
    MemoryMenuItem N3;

    MemoryForm Form4;
    MemoryControl Form4Label1;
    MemoryControl Form4Edit1;

    Form1Surface form1();
    Form4Surface form4();

    // Real changes made to Form1 and its components so far, all properties together.
    int Form1Changes() const;
};

}  // namespace klyuchik::testing
