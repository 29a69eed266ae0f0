#pragma once

#include <string>

#include "commands/command_table.h"
#include "common/random.h"
#include "surface/application.h"
#include "surface/control.h"
#include "surface/form.h"

namespace klyuchik {

// The commands of the two command lines: the main line's twelve and the second line's eight.
// A set returns true when the text names one of its commands, after the command has run.
class CommandSets {
  public:
    CommandSets(Control& Button1, Form& Form1, Form& Form4, Control& Edit2,
                Application& application, RandomGenerator& random);

    bool ExecuteMainCommand(std::string text);
    bool ExecuteSecondCommand(std::string text);

    // Button1's click event: runs Button1Click once "Button1_Smisl" has attached it, and does
    // nothing before.
    void Button1OnClick();
    bool Button1ClickAttached() const { return button1_click_attached_; }
    // The wander: 10 px in a random direction.
    void Button1Click();

  private:
    // The first command of the table that the line knows and whose name equals the text runs;
    // none: nothing happens.
    bool Execute(const std::string& text, bool main_line);
    void Run(CommandAction action);

    void ToggleButton1Enabled();
    void ToggleButton1Visible();
    void AttachButton1Click();
    void ShowHelp();
    void ShowFaq();
    void ShowCommandsList();
    void ShowAbout();
    void HideForm1();
    void ShowForm1();
    void HideForm4();
    void ShowForm4();
    void HideEdit2();

    Control& Button1_;
    Form& Form1_;
    Form& Form4_;
    Control& Edit2_;
    Application& application_;
    RandomGenerator& random_;
    bool button1_click_attached_ = false;
};

}  // namespace klyuchik
