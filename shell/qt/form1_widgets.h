#pragma once

class QLabel;
class QLineEdit;
class QMainWindow;
class QMenu;
class QPushButton;
class QStatusBar;
class QWidget;

namespace klyuchik::qt {

// The widgets of the main window that event binding needs to see. Owned by the window.
struct Form1Widgets {
    QMainWindow* window = nullptr;
    QWidget* client = nullptr;  // the client area: the central widget, parent of every control
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
    QStatusBar* StatusBar1 = nullptr;
    QLineEdit* Edit2 = nullptr;
    QPushButton* Button1 = nullptr;
    QMenu* PopupMenu1 = nullptr;
};

// The widgets of the second window.
struct Form4Widgets {
    QMainWindow* window = nullptr;
    QWidget* client = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
};

}  // namespace klyuchik::qt
