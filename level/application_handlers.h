#pragma once

#include "surface/application.h"
#include "surface/form.h"
#include "surface/timer.h"

namespace klyuchik {

// The main window's creation, its menu item "Выход" and the program's activation.
class ApplicationHandlers {
  public:
    ApplicationHandlers(Form& Form1, Timer& Timer1, Application& application);

    // No pointer over the main window's client area.
    void FormCreate();
    void N2Click();
    // Every return of the program to the foreground switches the level clock on.
    void ApplicationEvents1Activate();

  private:
    Form& Form1_;
    Timer& Timer1_;
    Application& application_;
};

}  // namespace klyuchik
