#pragma once

#include "shell/widgets/client_area.h"
#include "shell/widgets/deferred_widget.h"
#include "shell/windows/form_window.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;

namespace klyuchik::qt {

class ClientScroller;

// The widgets of the main window, under the component names of the game's rules. Owned by the
// window. The controls that carry text are made together when one of them is first needed
// (deferred_widget.h), the menu bar when one of its items first shows; the window, its client,
// the picture, the menus and their items are made at once.
struct Form1Widgets {
    FormWindow* window = nullptr;
    ClientArea* client = nullptr;        // the client area, parent of every control
    ClientScroller* scroller = nullptr;  // the central widget, the view the client is seen through
    QLabel* Image1 = nullptr;
    Deferred<QLabel> Label1;
    Deferred<QLineEdit> Edit1;
    Deferred<QStatusBar> StatusBar1;
    Deferred<QLabel> StatusPanel0;
    Deferred<QLabel> StatusPanel1;
    Deferred<QLineEdit> Edit2;
    Deferred<QPushButton> Button1;
    Deferred<QMenuBar> MainMenu1;
    QMenu* PopupMenu1 = nullptr;
    QAction* N11 = nullptr;
    QAction* N1 = nullptr;
    QAction* N2 = nullptr;
    QAction* N3 = nullptr;
    QAction* N4 = nullptr;
};

// The widgets of the second window; its two controls are made before it is first shown.
struct Form4Widgets {
    FormWindow* window = nullptr;
    ClientArea* client = nullptr;
    Deferred<QLabel> Label1;
    Deferred<QLineEdit> Edit1;
};

}  // namespace klyuchik::qt
