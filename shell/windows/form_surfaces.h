#pragma once

#include "shell/widgets/qt_controls.h"
#include "shell/windows/form_windows.h"
#include "shell/windows/qt_form.h"
#include "surface/windows.h"

namespace klyuchik::qt {

// The main window's surface on its widgets, under the component names of the game's rules.
struct Form1Backend {
    explicit Form1Backend(Form1Window& window);

    Form1Surface Surface();

    QtForm Form1;
    QtControl Image1;
    QtLabel Label1;
    QtEdit Edit1;
    QtControl StatusBar1;
    QtEdit Edit2;
    QtButton Button1;
    QtStatusPanel StatusPanel1;
    QtTimer Timer1;
    QtTimer Reaction;
    QtMenuItem N11;
    QtMenuItem N1;
    QtMenuItem N3;
};

// The second window's surface.
struct Form4Backend {
    explicit Form4Backend(Form4Window& window);

    Form4Surface Surface();

    QtForm Form4;
    QtLabel Label1;
    QtEdit Edit1;
};

}  // namespace klyuchik::qt
