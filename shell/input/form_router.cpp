#include "shell/input/form_router.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "shell/widgets/client_scroller.h"
#include "surface/virtual_keys.h"

namespace klyuchik::qt {

namespace {

bool IsMouseEvent(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
           type == QEvent::MouseButtonRelease || type == QEvent::MouseMove;
}

// The event's position in whole pixels of the game. Under a scale factor it can fall inside one:
// the part is dropped towards 0, so that a distance out of the window counts only once the
// pointer has gone all of it (twice as many of the screen's pixels at a scale of 2).
QPoint WholePixels(const QPointF& position) {
    return QPoint(static_cast<int>(position.x()), static_cast<int>(position.y()));
}

// The delete key types no character: it edits the text, as the arrows move the caret, and
// passes no KeyPress handler.
constexpr char32_t kDelete = 0x7f;

}  // namespace

FormRouter::FormRouter(QWidget* window, ClientArea* client, InputHub& hub, HandlerGuard& guard,
                       QObject* parent)
    : QObject(parent),
      window_(window),
      client_(client),
      hub_(hub),
      tracker_(hub.tracker()),
      guard_(guard),
      native_keys_(hub.native_keys()) {
    // The hub watches the whole application: a key press comes to the window before its
    // focused widget, and mouse events come to the window before Qt picks a widget for them.
    hub_.Add(this);
    // Moves without a button reach the bare client area only with tracking on.
    client_->setMouseTracking(true);
}

FormRouter::~FormRouter() {
    hub_.Remove(this);
}

void FormRouter::ReleaseCapture() {
    left_press_.reset();
    left_press_double_ = false;
}

bool FormRouter::Route(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        if (watched->isWindowType()) {
            // The window hands the key to its focused widget next; remember which one.
            if (watched == window_->windowHandle())
                key_receiver_ = KeyReceiver();
            return false;
        }
        if (watched == key_receiver_) {
            key_receiver_ = nullptr;
            return RouteKey(static_cast<QWidget*>(watched), static_cast<const QKeyEvent&>(*event));
        }
        return false;
    }
    if (type == QEvent::InputMethod) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == window_)
            return RouteCommittedText(widget, static_cast<const QInputMethodEvent&>(*event));
        return false;
    }
    if (IsMouseEvent(type)) {
        // Once per event, as the window system delivers it to the window, before Qt picks the
        // widget (it hands the second press of a double click to widgets as a double click only).
        if (watched == window_->windowHandle() && event->spontaneous())
            OnMouseEvent(static_cast<const QMouseEvent&>(*event));
        return false;
    }
    if (type == QEvent::ContextMenu) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && widget->window() == window_)
            return OnContextMenu(widget, static_cast<const QContextMenuEvent&>(*event));
    }
    return false;
}

// The same choice as the window makes when it delivers a key.
QWidget* FormRouter::KeyReceiver() const {
    if (QWidget* grabber = QWidget::keyboardGrabber())
        return grabber;
    if (QApplication::activePopupWidget())
        return nullptr;
    QWidget* focus = window_->focusWidget();
    return focus ? focus : window_;
}

std::uint16_t FormRouter::VirtualKey(const QKeyEvent& event) const {
    return VirtualKeyOf(event, native_keys_);
}

ShiftState FormRouter::KeyShift(const QKeyEvent& event) const {
    return tracker_.Modifiers(event.modifiers());
}

bool FormRouter::AltTypesNothing(const QWidget* receiver, const QKeyEvent& event) const {
    if (!qobject_cast<const QLineEdit*>(receiver))
        return false;
    if (event.text().isEmpty() || !event.text().at(0).isPrint())
        return false;
    return tracker_.MenuAltHeld(event.modifiers());
}

std::optional<char32_t> FormRouter::TypedCharacter(const QWidget* receiver,
                                                   const QKeyEvent& event) const {
    const QList<uint> text = event.text().toUcs4();
    if (text.isEmpty() || text.front() == kDelete || AltTypesNothing(receiver, event))
        return std::nullopt;
    return static_cast<char32_t>(text.front());
}

bool FormRouter::TypeCommittedText(QWidget* receiver, const QInputMethodEvent& event,
                                   const std::function<void(char32_t)>& key_press) {
    QPointer<QLineEdit> line = qobject_cast<QLineEdit*>(receiver);
    if (!line || line->isReadOnly() || event.commitString().isEmpty() ||
        event.replacementLength() != 0)
        return false;
    for (const uint character : event.commitString().toUcs4()) {
        key_press(static_cast<char32_t>(character));
        if (!line)
            return true;
        const auto code = static_cast<char32_t>(character);
        line->insert(QString::fromUcs4(&code, 1));
    }
    if (!line)
        return true;
    // What the input method still composes, without the text committed above.
    QInputMethodEvent rest(event.preeditString(), event.attributes());
    QCoreApplication::sendEvent(line, &rest);
    return true;
}

QWidget* FormRouter::ControlOf(QWidget* widget) const {
    // A control's inner parts (a line's clear button, the status bar's panels) stand for it.
    while (widget && widget->parentWidget() != client_ && widget != client_)
        widget = widget->parentWidget();
    return widget;
}

QWidget* FormRouter::WidgetAt(const QPoint& local) const {
    if (!window_->rect().contains(local))
        return nullptr;
    QWidget* widget = window_->childAt(local);
    if (!widget)
        return window_;
    if (widget == client_ || client_->isAncestorOf(widget)) {
        // Outside the part of the client the player sees, nothing of it is hit.
        QWidget* visible = VisibleClientArea(client_);
        if (!visible->rect().contains(visible->mapFrom(window_, local)))
            return nullptr;
        return ControlOf(widget);
    }
    return widget;
}

// The event's own position, from the X event, in the window's coordinates. Mapping the global
// position instead would go through Qt's idea of where the window stands, which goes stale
// where a window manager moves a frame without telling the client (weston).
void FormRouter::OnMouseEvent(const QMouseEvent& event) {
    const QPoint local = WholePixels(event.position());
    ShiftState shift = tracker_.Modifiers(event.modifiers());
    if (event.buttons().testFlag(Qt::LeftButton))
        shift.Add(ssLeft);
    if (event.buttons().testFlag(Qt::RightButton))
        shift.Add(ssRight);
    if (event.buttons().testFlag(Qt::MiddleButton))
        shift.Add(ssMiddle);

    switch (event.type()) {
        case QEvent::MouseButtonPress:
            // Only the left button captures, and only from the bare client area; a press on a
            // control or a label belongs to that control until the button comes up.
            if (event.button() == Qt::LeftButton) {
                left_press_ = QPointer<QWidget>(WidgetAt(local));
                left_press_double_ = false;
            }
            return;
        case QEvent::MouseButtonDblClick:
            // Follows the press it belongs to, which has already been taken as a press.
            if (event.button() == Qt::LeftButton && left_press_)
                left_press_double_ = true;
            return;
        case QEvent::MouseButtonRelease:
            if (event.button() == Qt::LeftButton && left_press_) {
                QWidget* pressed = *left_press_;
                const bool double_click = left_press_double_;
                ReleaseCapture();
                if (pressed && pressed != client_ && !double_click && pressed->isVisible() &&
                    pressed->geometry().contains(client_->mapFrom(window_, local))) {
                    OnControlClick(pressed);
                }
            } else if (event.button() == Qt::RightButton) {
                OnRightRelease(WidgetAt(local), event.globalPosition().toPoint());
            }
            return;
        default:
            OnMouseMove(event, shift);
            return;
    }
}

void FormRouter::OnMouseMove(const QMouseEvent& event, ShiftState shift) {
    const QPoint local = WholePixels(event.position());
    // A release that went astray, say while the window was rebuilt, still ends the press.
    if (!event.buttons().testFlag(Qt::LeftButton))
        ReleaseCapture();

    // While the left button is held, its moves belong to where it went down.
    QWidget* target = left_press_ ? left_press_->data() : WidgetAt(local);
    if (!target)
        return;
    if (target == client_) {
        // Relative to the corner of the client area the player sees, also while it scrolls.
        OnFormMouseMove(shift, VisibleClientArea(client_)->mapFrom(window_, local));
        return;
    }
    if (target->parentWidget() == client_)
        OnControlMouseMove(target, shift, target->mapFrom(window_, local));
}

}  // namespace klyuchik::qt
