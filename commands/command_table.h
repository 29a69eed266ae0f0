#pragma once

#include <string_view>

namespace klyuchik {

// What a command of the command lines does.
enum class CommandAction {
    kToggleButton1Enabled,
    kToggleButton1Visible,
    kAttachButton1Click,
    kShowHelp,
    kShowFaq,
    kShowCommandsList,
    kShowAbout,
    kHideForm1,
    kShowForm1,
    kHideForm4,
    kShowForm4,
    kHideEdit2,
};

// One command: its whole name, what it does, and whether only the main line knows it.
struct CommandEntry {
    std::string_view name;
    CommandAction action;
    bool main_line_only;
};

// Both lines' commands, tested in this order. The second line knows none of those that touch
// the main window's button or line. Kept free of everything else, so that the tests which play
// the real program can type the same names.
inline constexpr CommandEntry kCommandTable[] = {
    {"Button1_Enabled", CommandAction::kToggleButton1Enabled, true},
    {"Button1_Visible", CommandAction::kToggleButton1Visible, true},
    {"Button1_Smisl", CommandAction::kAttachButton1Click, true},
    {"Help", CommandAction::kShowHelp, false},
    {"FAQ", CommandAction::kShowFaq, false},
    {"Commands_List", CommandAction::kShowCommandsList, false},
    {"About", CommandAction::kShowAbout, false},
    {"Form1_Hide", CommandAction::kHideForm1, false},
    {"Form1_Show", CommandAction::kShowForm1, false},
    {"Form4_Hide", CommandAction::kHideForm4, false},
    {"Form4_Show", CommandAction::kShowForm4, false},
    {"sss", CommandAction::kHideEdit2, true},
};

}  // namespace klyuchik
