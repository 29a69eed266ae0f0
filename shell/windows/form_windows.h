#pragma once

#include <QFont>
#include <memory>

#include "shell/windows/form1_widgets.h"

namespace klyuchik::qt {

// The main window as its design table gives it (form_designs.h), the client seen through a view
// without scroll bars. The window owns every widget of its list. Its controls other than the
// picture are hidden by design and made when one of them is first needed: the bare window of
// the first level shows no text. The menu bar is made once one of its items is to show.
class Form1Window : public Form1Widgets {
  public:
    Form1Window();
    ~Form1Window();
    Form1Window(const Form1Window&) = delete;
    Form1Window& operator=(const Form1Window&) = delete;

    const Form1Widgets& Widgets() const { return *this; }
    // Shows the menu bar only while one of its top-level items is visible.
    void UpdateMenuBarVisibility();
    // Whether the status bar shows its size grip; kept for the bar until it is made.
    void SetSizeGripEnabled(bool enabled);

  private:
    void BuildClient();
    void BuildControls();
    void BuildStatusBar();
    void BuildMenus();
    void BuildMenuBar();

    std::unique_ptr<FormWindow> owner_;
    WidgetGroup controls_;
    WidgetGroup menu_bar_;
    QMenu* main_menu_ = nullptr;
    QMenu* settings_menu_ = nullptr;
    bool size_grip_ = false;
};

// The second window as its design table gives it. It is hidden at start; its controls are made
// before it is first shown, or when first needed before that.
class Form4Window : public Form4Widgets {
  public:
    Form4Window();
    ~Form4Window();
    Form4Window(const Form4Window&) = delete;
    Form4Window& operator=(const Form4Window&) = delete;

    const Form4Widgets& Widgets() const { return *this; }

  private:
    void BuildControls();

    std::unique_ptr<FormWindow> owner_;
    WidgetGroup controls_;
};

// The design font of both forms and their controls: "MS Sans Serif" at 11 pixels, with the
// sans faces of the system standing in for it.
QFont FormFont();

}  // namespace klyuchik::qt
