#include "shell/qt/qt_controls.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "shell/qt/client_area.h"

namespace klyuchik::qt {

QString ToQString(const std::string& text) {
    return QString::fromStdString(text);
}
std::string FromQString(const QString& text) {
    return text.toStdString();
}

QtControl::QtControl(QWidget* widget) : widget_(widget) {}

// Where the client area's visible corner stands in the client: its scroll position. Controls
// are placed from that corner, as the mouse coordinates are, so scrolling moves them as the
// original's scrolling moves its controls.
QPoint QtControl::VisibleCorner() const {
    const QWidget* client = widget_->parentWidget();
    return client ? VisiblePart(*client).topLeft() : QPoint(0, 0);
}

Bounds QtControl::ReadBounds() const {
    const QRect geometry = widget_->geometry().translated(-VisibleCorner());
    return {geometry.x(), geometry.y(), geometry.width(), geometry.height()};
}

void QtControl::ApplyBounds(const Bounds& bounds) {
    const QPoint corner = VisibleCorner();
    widget_->setGeometry(bounds.left + corner.x(), bounds.top + corner.y(), bounds.width,
                         bounds.height);
}

bool QtControl::ReadVisible() const {
    return !widget_->isHidden();
}

void QtControl::ApplyVisible(bool visible) {
    if (!visible) {
        // Qt would pass the focus on to the next control; the keys go back to the form itself,
        // which holds them while no control has the focus.
        QWidget* focused = widget_->window()->focusWidget();
        if (focused && (focused == widget_ || widget_->isAncestorOf(focused))) {
            focused->clearFocus();
        }
    }
    widget_->setVisible(visible);
}

bool QtControl::ReadEnabled() const {
    return widget_->isEnabled();
}
void QtControl::ApplyEnabled(bool enabled) {
    widget_->setEnabled(enabled);
}

void SetWidgetCursor(QWidget* widget, Cursor cursor) {
    switch (cursor) {
        case Cursor::crNone:
            widget->setCursor(Qt::BlankCursor);
            break;
        case Cursor::crArrow:
            widget->setCursor(Qt::ArrowCursor);
            break;
        case Cursor::crDefault:
            widget->unsetCursor();
            break;
    }
}

void QtControl::ApplyCursor(Cursor cursor) {
    cursor_ = cursor;
    SetWidgetCursor(widget_, cursor);
}

QtLabel::QtLabel(QLabel* label) : QtControl(label), label_(label) {}

std::string QtLabel::ReadText() const {
    return FromQString(label_->text());
}

void QtLabel::ApplyText(const std::string& text) {
    label_->setText(ToQString(text));
    label_->adjustSize();  // the left edge stays, the right edge follows the caption
}

QtEdit::QtEdit(QLineEdit* edit) : QtControl(edit), edit_(edit) {}

std::string QtEdit::ReadText() const {
    return FromQString(edit_->text());
}
// A text the program writes shows from its start, the caret before it, as a written edit box
// does on the original platform; Qt would scroll to the end, hiding the start of a long reply.
void QtEdit::ApplyText(const std::string& text) {
    edit_->setText(ToQString(text));
    edit_->setCursorPosition(0);
}

QtButton::QtButton(QPushButton* button) : QtControl(button), button_(button) {}

std::string QtButton::ReadText() const {
    return FromQString(button_->text());
}
void QtButton::ApplyText(const std::string& text) {
    button_->setText(ToQString(text));
}

std::string QtStatusPanel::ReadText() const {
    return FromQString(panel_->text());
}
void QtStatusPanel::ApplyText(const std::string& text) {
    panel_->setText(ToQString(text));
}

QtMenuItem::QtMenuItem(QAction* action, std::function<void()> after_visibility)
    : action_(action),
      after_visibility_(std::move(after_visibility)),
      caption_(FromQString(action->text())),
      caption_watch_(QObject::connect(action_, &QAction::changed, action_,
                                      [this] { caption_ = FromQString(action_->text()); })) {}

QtMenuItem::~QtMenuItem() {
    QObject::disconnect(caption_watch_);
}

void QtMenuItem::ApplyCaption(const std::string& caption) {
    action_->setText(ToQString(caption));
}
bool QtMenuItem::ReadVisible() const {
    return action_->isVisible();
}

void QtMenuItem::ApplyVisible(bool visible) {
    action_->setVisible(visible);
    if (after_visibility_)
        after_visibility_();
}

QtTimer::QtTimer(int interval_ms) {
    timer_.setTimerType(Qt::PreciseTimer);
    timer_.setInterval(interval_ms);
}

void QtTimer::ApplyEnabled(bool enabled) {
    if (enabled) {
        timer_.start();
    } else {
        timer_.stop();
    }
}

}  // namespace klyuchik::qt
