#include "commands/command_sets.h"

namespace klyuchik {

CommandSets::CommandSets(Control& Button1, Form& Form1, Form& Form4, Control& Edit2,
                         Application& application, RandomGenerator& random)
    : Button1_(Button1),
      Form1_(Form1),
      Form4_(Form4),
      Edit2_(Edit2),
      application_(application),
      random_(random) {}

// The commands land with the reply pipeline.
bool CommandSets::ExecuteMainCommand(std::string) {
    return false;
}
bool CommandSets::ExecuteSecondCommand(std::string) {
    return false;
}

void CommandSets::Button1OnClick() {
    if (button1_click_attached_)
        Button1Click();
}

void CommandSets::Button1Click() {}

}  // namespace klyuchik
