/*
 * Looks a submitted text up in the command table and carries out the action found. Both public
 * entries share one scan, which differs only in the entries it skips; Run then passes the action
 * to a small handler that acts on a window, Button1, Edit2 or a message box. The result tells the
 * reply pipeline whether to answer with success or failure. The one piece of state kept here is
 * the flag that lets clicks move Button1.
 */
#include "commands/command_sets.h"

#include <cstdint>

#include "commands/command_table.h"
#include "commands/command_texts.h"
#include "common/text.h"

namespace klyuchik {
namespace {

constexpr std::int32_t kWanderStep = 10;

}  // namespace

// Keeps references only, so everything passed in must outlive this object.
CommandSets::CommandSets(Control& Button1, Form& Form1, Form& Form4, Control& Edit2,
                         Application& application, RandomGenerator& random)
    : Button1_(Button1),
      Form1_(Form1),
      Form4_(Form4),
      Edit2_(Edit2),
      application_(application),
      random_(random) {}

bool CommandSets::ExecuteMainCommand(std::string text) {
    return Execute(text, /*main_line=*/true);
}

bool CommandSets::ExecuteSecondCommand(std::string text) {
    return Execute(text, /*main_line=*/false);
}

bool CommandSets::Execute(const std::string& text, bool main_line) {
    for (const CommandEntry& command : kCommandTable) {
        // A skipped entry counts as unknown: "sss" from the second line matches nothing further on
        // and ends in false, so that line gets the failure reply.
        if (command.main_line_only && !main_line)
            continue;
        if (TextEquals(text, command.name)) {
            Run(command.action);
            return true;
        }
    }
    return false;
}

// There is no default case: an action added to the table without a case here would do nothing, yet
// Execute would still return true.
void CommandSets::Run(CommandAction action) {
    switch (action) {
        case CommandAction::kToggleButton1Enabled:
            return ToggleButton1Enabled();
        case CommandAction::kToggleButton1Visible:
            return ToggleButton1Visible();
        case CommandAction::kAttachButton1Click:
            return AttachButton1Click();
        case CommandAction::kShowHelp:
            return ShowHelp();
        case CommandAction::kShowFaq:
            return ShowFaq();
        case CommandAction::kShowCommandsList:
            return ShowCommandsList();
        case CommandAction::kShowAbout:
            return ShowAbout();
        case CommandAction::kHideForm1:
            return HideForm1();
        case CommandAction::kShowForm1:
            return ShowForm1();
        case CommandAction::kHideForm4:
            return HideForm4();
        case CommandAction::kShowForm4:
            return ShowForm4();
        case CommandAction::kHideEdit2:
            return HideEdit2();
    }
}

void CommandSets::Button1OnClick() {
    if (button1_click_attached_)
        Button1Click();
}

// One draw picks both axis and sign: 0 and 2 move the button down and up, 1 and 3 right and left.
// From Top 50, a draw of 2 gives 40 and leaves Left alone.
void CommandSets::Button1Click() {
    // No bound: the button may wander out of the client area and on.
    switch (random_.RandomBelow(4)) {
        case 0:
            Button1_.SetTop(Button1_.Top() + kWanderStep);
            break;
        case 1:
            Button1_.SetLeft(Button1_.Left() + kWanderStep);
            break;
        case 2:
            Button1_.SetTop(Button1_.Top() - kWanderStep);
            break;
        case 3:
            Button1_.SetLeft(Button1_.Left() - kWanderStep);
            break;
    }
}

// The toggles read the live state, so the player sees each command flip what is on screen.
void CommandSets::ToggleButton1Enabled() {
    if (Button1_.Enabled())
        Button1_.SetEnabled(false);
    else
        Button1_.SetEnabled(true);
}

void CommandSets::ToggleButton1Visible() {
    if (Button1_.Visible())
        Button1_.SetVisible(false);
    else
        Button1_.SetVisible(true);
}

// The handler first, then the caption; nothing ever detaches it again.
void CommandSets::AttachButton1Click() {
    button1_click_attached_ = true;
    Button1_.SetText("Теперь со смыслом");
}

// Each returns only when the player has closed the box.
void CommandSets::ShowHelp() {
    application_.ShowMessage(HelpText());
}
void CommandSets::ShowFaq() {
    application_.ShowMessage(FaqText());
}
void CommandSets::ShowCommandsList() {
    application_.ShowMessage(CommandsListText());
}
void CommandSets::ShowAbout() {
    application_.ShowMessage(AboutText());
}

void CommandSets::HideForm1() {
    Form1_.Hide();
}
// Both lines know this command, so the second line can bring Form1 back after "Form1_Hide".
void CommandSets::ShowForm1() {
    Form1_.Show();
}
void CommandSets::HideForm4() {
    Form4_.Hide();
}
void CommandSets::ShowForm4() {
    Form4_.Show();
}

// No command shows the line again. The success reply is still written into it afterwards, while it
// is hidden.
void CommandSets::HideEdit2() {
    Edit2_.SetVisible(false);
}

}  // namespace klyuchik
