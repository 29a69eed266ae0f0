#pragma once

#include "shell/qt/client_area.h"
#include "shell/qt/form_window.h"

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
// window.
struct Form1Widgets {
    FormWindow* window = nullptr;
    ClientArea* client = nullptr;        // the client area, parent of every control
    ClientScroller* scroller = nullptr;  // the central widget, the view the client is seen through
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLabel* StatusPanel0 = nullptr;
    QLabel* StatusPanel1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* Button1 = nullptr;
    QMenuBar* MainMenu1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* N11 = nullptr;
    QAction* N1 = nullptr;
    QAction* N2 = nullptr;
    QAction* N3 = nullptr;
    QAction* N4 = nullptr;
};

// The widgets of the second window.
struct Form4Widgets {
    FormWindow* window = nullptr;
    ClientArea* client = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
};

}  // namespace klyuchik::qt
