#pragma once

#include <QRect>
#include <QWidget>

class QMenu;

namespace klyuchik::qt {

// The part of a client area inside its parent, in client pixels: all of it unless it scrolls.
// Its top-left corner is the corner of the client area as the player sees it.
QRect VisiblePart(const QWidget& client);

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
    QRect VisibleRect() const { return VisiblePart(*this); }

    // The widget whose top-left corner is the corner of the client area as the player sees it:
    // the view when the client scrolls (the view says so when it takes the client over), the
    // client itself otherwise. The two agree while the client is not scrolled.
    QWidget* VisibleArea() { return visible_area_ ? visible_area_ : this; }
    void SetVisibleArea(QWidget* area) { visible_area_ = area; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

  private:
    QWidget* bottom_bar_ = nullptr;
    QMenu* popup_menu_ = nullptr;
    QWidget* visible_area_ = nullptr;
};

inline QWidget* VisibleClientArea(ClientArea* client) {
    return client->VisibleArea();
}

}  // namespace klyuchik::qt
