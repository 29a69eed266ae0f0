#pragma once

#include <QMainWindow>
#include <QWidget>
#include <functional>
#include <memory>

#include "shell/qt/form1_widgets.h"

class QAction;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;

namespace klyuchik::qt {

class ClientScroller;

// A top-level window of the game. A close request from the window system (the taskbar entry, a
// window manager's key) never closes it by itself: it goes to the handler, which decides.
class FormWindow : public QMainWindow {
  public:
    FormWindow() = default;
    void SetCloseRequestHandler(std::function<void()> handler) {
        close_request_ = std::move(handler);
    }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    std::function<void()> close_request_;
};

// The client area of a form, parent of every control: the central widget, or the widget of the
// view that scrolls it. It keeps the status bar at the bottom edge of its visible part over the
// full width, and opens the form's popup menu on a right click that no edit box took for its own
// menu.
class ClientArea : public QWidget {
  public:
    explicit ClientArea(QWidget* parent) : QWidget(parent) {}
    void SetBottomBar(QWidget* bar) { bottom_bar_ = bar; }
    QWidget* BottomBar() const { return bottom_bar_; }
    void SetPopupMenu(QMenu* menu) { popup_menu_ = menu; }
    void AlignBottomBar();
    // The part of the client inside its parent, in client pixels: all of it unless it scrolls.
    QRect VisibleRect() const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QWidget* bottom_bar_ = nullptr;
    QMenu* popup_menu_ = nullptr;
};

// The main window as created: borderless, client 387 x 361 at 420, 271, every control hidden, the
// menu bar's items hidden, the client seen through a view without scroll bars. The window owns
// every widget below.
struct Form1Window {
    Form1Window();
    ~Form1Window();
    Form1Window(const Form1Window&) = delete;
    Form1Window& operator=(const Form1Window&) = delete;

    Form1Widgets Widgets() const;
    // Shows the menu bar only while one of its top-level items is visible.
    void UpdateMenuBarVisibility();

    std::unique_ptr<FormWindow> window;
    ClientScroller* scroller = nullptr;  // the central widget
    ClientArea* client = nullptr;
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

// The second window as created: hidden, single frame, client 302 x 153 at 442, 209.
struct Form4Window {
    Form4Window();
    ~Form4Window();
    Form4Window(const Form4Window&) = delete;
    Form4Window& operator=(const Form4Window&) = delete;

    Form4Widgets Widgets() const;

    std::unique_ptr<FormWindow> window;
    ClientArea* client = nullptr;
    QLabel* Label1 = nullptr;
    QLineEdit* Edit1 = nullptr;
};

// The design font of both forms and their controls: "MS Sans Serif" at 11 pixels, with the
// sans faces of the system standing in for it.
QFont FormFont();

}  // namespace klyuchik::qt
