#pragma once

#include "surface/application.h"
#include "surface/control.h"
#include "surface/form.h"
#include "surface/menu_item.h"
#include "surface/status_panel.h"
#include "surface/timer.h"

namespace klyuchik {

// The main window and its components, under the names the game's rules use. Build it with
// designated initialisers, so that two components of one type cannot change places unseen.
struct Form1Surface {
    Form& Form1;
    Control& Image1;
    Control& Label1;
    Control& Edit1;
    Control& StatusBar1;
    Control& Edit2;
    Control& Button1;
    StatusPanel& StatusPanel1;  // the second panel of StatusBar1, the one that shows text
    Timer& Timer1;
    Timer& Reaction;
    MenuItem& N11;  // the popup menu's item
    MenuItem& N1;   // the first item of the menu bar
    MenuItem& N3;   // the second item of the menu bar
};

// The second window and its components.
struct Form4Surface {
    Form& Form4;
    Control& Label1;
    Control& Edit1;
};

}  // namespace klyuchik
