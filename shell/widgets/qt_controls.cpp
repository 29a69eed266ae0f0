#include "shell/widgets/qt_controls.h"

#include <QAction>
#include <QAnyStringView>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QUtf8StringView>
#include <QWidget>

#include "shell/widgets/client_area.h"

namespace klyuchik::qt {

QString ToQString(const std::string& text) {
    return QString::fromStdString(text);
}
std::string FromQString(const QString& text) {
    return text.toStdString();
}

QtControl::QtControl(Deferred<QWidget> widget, bool design_visible)
    : widget_(widget), unmade_visible_(design_visible) {}

// Where the client area's visible corner stands in the client: its scroll position. Controls
// are placed from that corner, as the mouse coordinates are: a control's bounds are where it
// stands in the visible part, so scrolling changes them.
QPoint QtControl::VisibleCorner() const {
    const QWidget* client = widget()->parentWidget();
    return client ? VisiblePart(*client).topLeft() : QPoint(0, 0);
}

Bounds QtControl::ReadBounds() const {
    const QRect geometry = widget()->geometry().translated(-VisibleCorner());
    return {geometry.x(), geometry.y(), geometry.width(), geometry.height()};
}

void QtControl::ApplyBounds(const Bounds& bounds) {
    const QPoint corner = VisibleCorner();
    widget()->setGeometry(bounds.left + corner.x(), bounds.top + corner.y(), bounds.width,
                          bounds.height);
}

bool QtControl::ReadVisible() const {
    const QWidget* made = widget_.IfBuilt();
    return made ? !made->isHidden() : unmade_visible_;
}

void QtControl::ApplyVisible(bool visible) {
    // Shown before it is made, inside a handler: made when the handler is done (HoldBuilds);
    // it reads as shown meanwhile.
    WidgetGroup* group = widget_.group();
    if (visible && group && !group->Built() && WidgetGroup::Holding()) {
        unmade_visible_ = true;
        group->WhenBuilt(group, [shown = widget_] { shown.IfBuilt()->setVisible(true); });
        group->BuildForShowing();
        return;
    }
    QWidget* control = widget();
    if (!visible) {
        // Qt would pass the focus on to the next control; the keys go back to the form itself,
        // which holds them while no control has the focus.
        QWidget* focused = control->window()->focusWidget();
        if (focused && (focused == control || control->isAncestorOf(focused))) {
            focused->clearFocus();
        }
    }
    control->setVisible(visible);
}

bool QtControl::ReadEnabled() const {
    return widget()->isEnabled();
}
void QtControl::ApplyEnabled(bool enabled) {
    widget()->setEnabled(enabled);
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
    SetWidgetCursor(widget(), cursor);
}

QtLabel::QtLabel(Deferred<QLabel> label, bool design_visible)
    : QtControl(label, design_visible), label_(label) {}

std::string QtLabel::ReadText() const {
    return FromQString(label_->text());
}

bool QtLabel::ReadTextIs(std::string_view text) const {
    return QAnyStringView::equal(label_->text(),
                                 QUtf8StringView(text.data(), static_cast<qsizetype>(text.size())));
}

void QtLabel::ApplyText(const std::string& text) {
    label_->setText(ToQString(text));
    label_->adjustSize();  // the left edge stays, the right edge follows the caption
}

QtEdit::QtEdit(Deferred<QLineEdit> edit, bool design_visible)
    : QtControl(edit, design_visible), edit_(edit) {}

std::string QtEdit::ReadText() const {
    return FromQString(edit_->text());
}
// A text the program writes shows from its start, the caret before it: a reply is read from its
// first word. Qt would scroll to the end, hiding the start of a long reply.
void QtEdit::ApplyText(const std::string& text) {
    edit_->setText(ToQString(text));
    edit_->setCursorPosition(0);
}

QtButton::QtButton(Deferred<QPushButton> button, bool design_visible)
    : QtControl(button, design_visible), button_(button) {}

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
