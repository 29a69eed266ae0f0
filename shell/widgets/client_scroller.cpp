#include "shell/widgets/client_scroller.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>

#include "shell/widgets/banded_scroll_bar_style.h"

namespace klyuchik::qt {
namespace {

// The events after which a control may reach elsewhere.
bool ChangesReach(QEvent::Type type) {
    return type == QEvent::Move || type == QEvent::Resize || type == QEvent::ShowToParent ||
           type == QEvent::HideToParent;
}

}  // namespace

ClientScroller::ClientScroller(QWidget* parent, ClientArea* client)
    : QScrollArea(parent), client_(client) {
    setFrameShape(QFrame::NoFrame);
    // Neither the view nor its bars are tab stops or take the focus on a click: the form itself
    // holds the keys while no control has them.
    setFocusPolicy(Qt::NoFocus);
    horizontalScrollBar()->setFocusPolicy(Qt::NoFocus);
    verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    setBackgroundRole(QPalette::Window);
    viewport()->setBackgroundRole(QPalette::Window);
    setPalette(client->palette());
    setAutoFillBackground(true);
    // The client fills the view and grows past it only by its minimum size, the controls' reach.
    // What it shows stays where it is when it grows or shrinks, so only what a new size uncovers
    // is painted: a step of the picture past the view does not repaint the view.
    client->setAttribute(Qt::WA_StaticContents);
    setWidgetResizable(true);
    setWidget(client);
    client_->SetVisibleArea(viewport());
    viewport()->installEventFilter(this);
    client_->installEventFilter(this);  // for the controls added later
    for (QObject* child : client_->children())
        Watch(child);
    SetAutoScroll(false);
}

void ClientScroller::SetAutoScroll(bool on) {
    auto_scroll_ = on;
    if (on)
        BandScrollBars();
    const Qt::ScrollBarPolicy policy = on ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
    setHorizontalScrollBarPolicy(policy);
    setVerticalScrollBarPolicy(policy);
    Refit();
}

// The bars repaint at every step of a control moving past the view's bottom; they get their
// style when they can first show, not with the bare window.
void ClientScroller::BandScrollBars() {
    if (qobject_cast<BandedScrollBarStyle*>(verticalScrollBar()->style()))
        return;
    auto* style = new BandedScrollBarStyle(verticalScrollBar()->style()->name());
    style->setParent(this);
    verticalScrollBar()->setStyle(style);
    horizontalScrollBar()->setStyle(style);
}

void ClientScroller::Watch(QObject* child) {
    if (child->isWidgetType())
        child->installEventFilter(this);
}

// How far right and down the visible controls reach from the client's corner, the bottom bar's
// height added while it shows.
QSize ClientScroller::ControlsReach() const {
    const QWidget* bar = client_->BottomBar();
    int right = 0;
    int bottom = 0;
    for (const QObject* child : client_->children()) {
        if (!child->isWidgetType())
            continue;
        const auto* control = static_cast<const QWidget*>(child);
        if (control == bar || control->isHidden())
            continue;
        const QRect bounds = control->geometry();
        right = std::max(right, bounds.x() + bounds.width());
        bottom = std::max(bottom, bounds.y() + bounds.height());
    }
    if (bar && !bar->isHidden())
        bottom += bar->height();
    return {right, bottom};
}

void ClientScroller::Refit() {
    // Only a reach past the view counts: within it the client is the view's size anyway, and a
    // control moving inside it (the falling picture, every tick) needs no new layout.
    const QSize view = viewport()->size();
    QSize reach = auto_scroll_ ? ControlsReach() : QSize(0, 0);
    if (reach.width() <= view.width())
        reach.setWidth(0);
    if (reach.height() <= view.height())
        reach.setHeight(0);
    if (client_->minimumSize() == reach)
        return;
    client_->setMinimumSize(reach);
    // The view fits the client to itself and its new minimum, and shows or hides its bars.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(this, &request);
}

bool ClientScroller::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == viewport()) {
        if (type == QEvent::Resize) {
            client_->AlignBottomBar();
            Refit();
        }
    } else if (watched == client_) {
        if (type == QEvent::ChildAdded) {
            Watch(static_cast<QChildEvent*>(event)->child());
        } else if (type == QEvent::ChildRemoved) {
            Refit();
        }
    } else if (watched->parent() == client_ && ChangesReach(type)) {
        Refit();
    }
    return QScrollArea::eventFilter(watched, event);
}

void ClientScroller::keyPressEvent(QKeyEvent* event) {
    event->ignore();
}

}  // namespace klyuchik::qt
