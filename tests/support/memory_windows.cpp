/*
 * Builds both windows from the design tables and hands them to the game as two surfaces. The
 * ValuesOf and ItemOf helpers turn table entries into starting state, which the constructor places
 * directly in the controls. No change is counted on the way, so Form1Changes starts at 0 and then
 * grows with what comes through the surfaces.
 */
#include "tests/support/memory_windows.h"

#include "surface/form_designs.h"

namespace klyuchik::testing {
namespace {

// The cursor isn't taken from the design, so it stays crDefault.
ControlValues ValuesOf(const design::ControlDesign& control) {
    return {.bounds = control.bounds,
            .visible = control.visible,
            .enabled = control.enabled,
            .text = std::string(control.text)};
}

// In memory a form's outer frame is its client area at the design corner.
ControlValues ValuesOf(const design::FormDesign& form, bool visible) {
    return {.bounds = {form.left, form.top, form.client_width, form.client_height},
            .visible = visible,
            .text = std::string(form.caption)};
}

MemoryMenuItem ItemOf(const design::MenuItemDesign& item) {
    return MemoryMenuItem(std::string(item.caption), item.visible);
}

}  // namespace

// The clock must outlive this object, since the timers unregister from it when destroyed. Timer1
// registers before Reaction, in member order, so when both fall due at the same moment Timer1
// ticks first.
MemoryWindows::MemoryWindows(VirtualClock& clock)
    // Form1 stands shown, as the run shows it before the first handler.
    : Form1(ValuesOf(design::kForm1.Form1, true), design::kForm1.Form1.border_style),
      Image1(ValuesOf(design::kForm1.Image1)),
      Label1(ValuesOf(design::kForm1.Label1)),
      Edit1(ValuesOf(design::kForm1.Edit1)),
      StatusBar1(ValuesOf(design::kForm1.StatusBar1)),
      Edit2(ValuesOf(design::kForm1.Edit2)),
      Button1(ValuesOf(design::kForm1.Button1)),
      StatusPanel1(std::string(design::kForm1.StatusPanel1.text)),
      Timer1(clock, design::kForm1.Timer1.interval),
      Reaction(clock, design::kForm1.Reaction.interval),
      N11(ItemOf(design::kForm1.N11)),
      N1(ItemOf(design::kForm1.N1)),
      N3(ItemOf(design::kForm1.N3)),
      Form4(ValuesOf(design::kForm4.Form4, false), design::kForm4.Form4.border_style),
      Form4Label1(ValuesOf(design::kForm4.Label1)),
      Form4Edit1(ValuesOf(design::kForm4.Edit1)) {}

Form1Surface MemoryWindows::form1() {
    return {.Form1 = Form1,
            .Image1 = Image1,
            .Label1 = Label1,
            .Edit1 = Edit1,
            .StatusBar1 = StatusBar1,
            .Edit2 = Edit2,
            .Button1 = Button1,
            .StatusPanel1 = StatusPanel1,
            .Timer1 = Timer1,
            .Reaction = Reaction,
            .N11 = N11,
            .N1 = N1,
            .N3 = N3};
}

Form4Surface MemoryWindows::form4() {
    return {.Form4 = Form4, .Label1 = Form4Label1, .Edit1 = Form4Edit1};
}

// Form4 and its controls are left out, and so are timer ticks. A test can take the total before
// and after a step and compare: equal totals mean that no change was applied to Form1 in between.
int MemoryWindows::Form1Changes() const {
    int total = Form1.changes.Total();
    // Form1 is added separately above because its type differs from that of these six, which share
    // one pointer type.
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
