#include "tests/support/memory_windows.h"

namespace klyuchik::testing {

MemoryWindows::MemoryWindows(VirtualClock& clock)
    : Form1({.bounds = {420, 271, 387, 361}, .visible = true}, BorderStyle::bsNone),
      Image1({.bounds = {32, 0, 350, 50}}),
      Label1({.bounds = {88, 80, 208, 13}, .text = "Теперь появились некоторые настройки"}),
      Edit1({.bounds = {128, 112, 73, 21}, .text = "Edit1"}),
      StatusBar1({.bounds = {0, 342, 387, 19}}),
      Edit2({.bounds = {0, 320, 121, 21}}),
      Button1({.bounds = {200, 168, 99, 25}, .enabled = false, .text = "Просто кнопка"}),
      Timer1(clock, 50),
      Reaction(clock, 50),
      N11("1", true),
      N1("Главная", false),
      N3("Настройки", false),
      Form4({.bounds = {442, 209, 302, 153}}, BorderStyle::bsSingle),
      Form4Label1({.bounds = {72, 64, 63, 13}, .visible = true, .text = "Второе окно"}),
      Form4Edit1({.bounds = {0, 128, 305, 21},
                  .visible = true,
                  .text = "сюды тоже можно команды вводить"}) {}

Form1Surface MemoryWindows::form1() {
    return {Form1,        Image1, Label1,   Edit1, StatusBar1, Edit2, Button1,
            StatusPanel1, Timer1, Reaction, N11,   N1,         N3};
}

Form4Surface MemoryWindows::form4() {
    return {Form4, Form4Label1, Form4Edit1};
}

int MemoryWindows::Form1Changes() const {
    int total = Form1.changes.Total();
    for (const MemoryControl* control : {&Image1, &Label1, &Edit1, &StatusBar1, &Edit2, &Button1}) {
        total += control->changes.Total();
    }
    for (const MemoryMenuItem* item : {&N11, &N1, &N3}) {
        total += item->caption_changes + item->visible_changes;
    }
    total += StatusPanel1.text_changes;
    total += Timer1.changes.enabled + Timer1.changes.interval;
    total += Reaction.changes.enabled + Reaction.changes.interval;
    return total;
}

}  // namespace klyuchik::testing
