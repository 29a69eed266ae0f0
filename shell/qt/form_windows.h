#pragma once

#include <QFont>
#include <memory>

#include "shell/qt/form1_widgets.h"

namespace klyuchik::qt {

// The main window as its design table gives it (form_designs.h), the client seen through a view
// without scroll bars. The window owns every widget of its list.
class Form1Window : public Form1Widgets {
  public:
    Form1Window();
    ~Form1Window();
    Form1Window(const Form1Window&) = delete;
    Form1Window& operator=(const Form1Window&) = delete;

    const Form1Widgets& Widgets() const { return *this; }
    // Shows the menu bar only while one of its top-level items is visible.
    void UpdateMenuBarVisibility();

  private:
    void BuildClient();
    void BuildControls();
    void BuildStatusBar();
    void BuildMenus();

    std::unique_ptr<FormWindow> owner_;
};

// The second window as its design table gives it.
class Form4Window : public Form4Widgets {
  public:
    Form4Window();
    ~Form4Window();
    Form4Window(const Form4Window&) = delete;
    Form4Window& operator=(const Form4Window&) = delete;

    const Form4Widgets& Widgets() const { return *this; }

  private:
    std::unique_ptr<FormWindow> owner_;
};

// The design font of both forms and their controls: "MS Sans Serif" at 11 pixels, with the
// sans faces of the system standing in for it.
QFont FormFont();

}  // namespace klyuchik::qt
