/*
 * Turns the state of a running test game into a plain value and names where two such values
 * differ. A caller takes one snapshot before an event and one after, and may edit a copy into the
 * state it expects, since the live windows are not touched by it. Equality comes from the struct's
 * defaulted operator, so a new field must also be filled in Snapshot, or its changes go unseen,
 * and named in Differences, or a mismatch is reported with an empty text. AllChanges complements
 * this: a change that is made and then undone leaves equal snapshots but a higher count.
 */
#include "fuzz/game_snapshot.h"

namespace klyuchik::fuzz {
namespace {

ControlLook LookOf(const testing::ControlValues& values) {
    // The order must follow the fields of ControlLook: visible and enabled are both bool, so
    // swapping them would still compile.
    return {values.bounds, values.visible, values.enabled, values.text, values.cursor};
}

}  // namespace

GameSnapshot Snapshot(testing::TestGame& game) {
    testing::MemoryWindows& w = game.windows;
    GameSnapshot s;
    s.GameLevel = game.game.State().GameLevel;
    s.MiddleButtonMark = game.game.State().MiddleButtonMark;
    s.KeyBoxText = game.game.State().KeyBoxText;
    s.Form1 = LookOf(w.Form1.values);
    s.Image1 = LookOf(w.Image1.values);
    s.Label1 = LookOf(w.Label1.values);
    s.Edit1 = LookOf(w.Edit1.values);
    s.StatusBar1 = LookOf(w.StatusBar1.values);
    s.Edit2 = LookOf(w.Edit2.values);
    s.Button1 = LookOf(w.Button1.values);
    s.Form4 = LookOf(w.Form4.values);
    s.Form4Label1 = LookOf(w.Form4Label1.values);
    s.Form4Edit1 = LookOf(w.Form4Edit1.values);
    s.Form1Style = w.Form1.border_style;
    s.Form4Style = w.Form4.border_style;
    s.StatusPanel1 = w.StatusPanel1.text;
    s.N11 = w.N11.caption;
    s.N1 = w.N1.caption;
    s.N3 = w.N3.caption;
    s.N11Visible = w.N11.visible;
    s.N1Visible = w.N1.visible;
    s.N3Visible = w.N3.visible;
    s.Timer1Enabled = w.Timer1.Enabled();
    s.ReactionEnabled = w.Reaction.Enabled();
    s.Timer1Interval = w.Timer1.Interval();
    s.ReactionInterval = w.Reaction.Interval();
    s.terminate_requests = game.application.terminate_requests;
    s.messages = game.application.messages;
    s.button1_click_attached = game.game.commands.Button1ClickAttached();
    return s;
}

int AllChanges(const testing::TestGame& game) {
    const testing::MemoryWindows& w = game.windows;
    // The main window gives its count as one number, while the second window's is put together
    // here, so a control added to Form4 must join the list below.
    int total = w.Form1Changes() + w.Form4.changes.Total();
    for (const testing::MemoryControl* control : {&w.Form4Label1, &w.Form4Edit1})
        total += control->changes.Total();
    return total;
}

std::string Differences(const GameSnapshot& a, const GameSnapshot& b) {
    std::string out;
    // Puts a comma before each name but the first: differing levels and menus give "GameLevel,
    // N11", equal snapshots an empty string.
    const auto note = [&out](bool same, const char* name) {
        if (!same)
            out += std::string(out.empty() ? "" : ", ") + name;
    };
    note(a.GameLevel == b.GameLevel, "GameLevel");
    note(a.MiddleButtonMark == b.MiddleButtonMark, "MiddleButtonMark");
    note(a.KeyBoxText == b.KeyBoxText, "KeyBoxText");
    note(a.Form1 == b.Form1, "Form1");
    note(a.Image1 == b.Image1, "Image1");
    note(a.Label1 == b.Label1, "Label1");
    note(a.Edit1 == b.Edit1, "Edit1");
    note(a.StatusBar1 == b.StatusBar1, "StatusBar1");
    note(a.Edit2 == b.Edit2, "Edit2");
    note(a.Button1 == b.Button1, "Button1");
    note(a.Form4 == b.Form4, "Form4");
    note(a.Form4Label1 == b.Form4Label1, "Form4Label1");
    note(a.Form4Edit1 == b.Form4Edit1, "Form4Edit1");
    note(a.Form1Style == b.Form1Style, "Form1 BorderStyle");
    note(a.Form4Style == b.Form4Style, "Form4 BorderStyle");
    note(a.StatusPanel1 == b.StatusPanel1, "StatusPanel1");
    // Caption and visibility share one name, as a timer's state and interval do below, so the
    // report does not tell which of the two differs.
    note(a.N11 == b.N11 && a.N11Visible == b.N11Visible, "N11");
    note(a.N1 == b.N1 && a.N1Visible == b.N1Visible, "N1");
    note(a.N3 == b.N3 && a.N3Visible == b.N3Visible, "N3");
    note(a.Timer1Enabled == b.Timer1Enabled && a.Timer1Interval == b.Timer1Interval, "Timer1");
    note(a.ReactionEnabled == b.ReactionEnabled && a.ReactionInterval == b.ReactionInterval,
         "Reaction");
    note(a.terminate_requests == b.terminate_requests, "terminate requests");
    note(a.messages == b.messages, "messages");
    note(a.button1_click_attached == b.button1_click_attached, "Button1 click handler");
    return out;
}

}  // namespace klyuchik::fuzz
