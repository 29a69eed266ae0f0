#include "shell/widgets/client_area.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMoveEvent>
#include <QResizeEvent>

namespace klyuchik::qt {

QRect VisiblePart(const QWidget& client) {
    const QWidget* parent = client.parentWidget();
    if (!parent)
        return client.rect();
    return QRect(-client.pos(), parent->size()) & client.rect();
}

void ClientArea::AlignBottomBar() {
    if (!bottom_bar_)
        return;
    const QRect visible = VisibleRect();
    const int height = bottom_bar_->height();
    bottom_bar_->setGeometry(visible.left(), visible.top() + visible.height() - height,
                             visible.width(), height);
}

void ClientArea::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    AlignBottomBar();
}

void ClientArea::moveEvent(QMoveEvent* event) {
    // Scrolling moves the client in its view; the bar stays at the view's bottom edge.
    QWidget::moveEvent(event);
    AlignBottomBar();
}

void ClientArea::contextMenuEvent(QContextMenuEvent* event) {
    // The edit boxes accept the event for their own edit menu; everything else reaching the
    // client area (the bare area, the picture, the labels, the button) opens the form's menu.
    if (!popup_menu_) {
        event->ignore();
        return;
    }
    event->accept();
    popup_menu_->popup(event->globalPos());
}

}  // namespace klyuchik::qt
