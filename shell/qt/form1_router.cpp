#include "shell/qt/form1_router.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QWindow>

#include "level/game.h"
#include "shell/qt/client_scroller.h"
#include "shell/surface/virtual_keys.h"

namespace klyuchik::qt {

namespace {

Form1InputHandlers HandlersOf(Game& game) {
    return {
        .FormKeyDown = [&game](std::uint16_t& Key,
                               ShiftState Shift) { game.gestures.FormKeyDown(Key, Shift); },
        .FormMouseMove = [&game](ShiftState Shift, std::int32_t X,
                                 std::int32_t Y) { game.gestures.FormMouseMove(Shift, X, Y); },
    };
}

bool IsArrow(std::uint16_t key) {
    return key == vk::kLeft || key == vk::kUp || key == vk::kRight || key == vk::kDown;
}

bool HasModifierKey(ShiftState shift) {
    return shift.Has(ssShift) || shift.Has(ssAlt) || shift.Has(ssCtrl);
}

bool IsMouseEvent(QEvent::Type type) {
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseMove;
}

}  // namespace

MenuAltKeyStyle::MenuAltKeyStyle(const QString& base_style) : QProxyStyle(base_style) {}

int MenuAltKeyStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const {
    if (hint == QStyle::SH_MenuBar_AltKeyNavigation)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

Form1Router::Form1Router(const Form1Widgets& widgets, Game& game, HandlerGuard& guard,
                         QObject* parent)
    : Form1Router(widgets, HandlersOf(game), guard, NativeKeysOfRunningPlatform(), parent) {}

Form1Router::Form1Router(const Form1Widgets& widgets, Form1InputHandlers handlers,
                         HandlerGuard& guard, NativeKeys native_keys, QObject* parent)
    : QObject(parent),
      widgets_(widgets),
      handlers_(std::move(handlers)),
      guard_(guard),
      native_keys_(native_keys) {
    // The router watches the whole application: a key press comes to the window before its
    // focused widget, and mouse events go to whichever widget Qt picks, also while a button is
    // held. The tracker is installed afterwards so that it runs first and has seen a modifier
    // key go down before the router reads it.
    QCoreApplication::instance()->installEventFilter(this);
    tracker_ = std::make_unique<ModifierTracker>(native_keys_);

    // Moves without a button reach the bare client area only with tracking on.
    widgets_.client->setMouseTracking(true);
    // A focused button clicks on Enter only inside a dialog; the router clicks it itself.
    widgets_.Button1->setAutoDefault(false);
    DisableMenuAltKey();
    guard_.SetCaptureRelease([this] { ReleaseCapture(); });
}

Form1Router::~Form1Router() {
    guard_.SetCaptureRelease({});
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

void Form1Router::ReleaseCapture() {
    left_press_ = LeftPress::kNone;
}

void Form1Router::DisableMenuAltKey() {
    auto* bar = qobject_cast<QMenuBar*>(widgets_.window->menuWidget());
    if (!bar)
        return;
    auto* style = new MenuAltKeyStyle(bar->style()->name());
    style->setParent(bar);
    bar->setStyle(style);
}

bool Form1Router::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        if (auto* window = qobject_cast<QWindow*>(watched)) {
            // The window hands the key to its focused widget next; remember which one.
            if (window == widgets_.window->windowHandle())
                key_receiver_ = KeyReceiver();
            return false;
        }
        if (watched == key_receiver_) {
            key_receiver_ = nullptr;
            const auto& key = static_cast<const QKeyEvent&>(*event);
            const bool consumed = RouteKeyPress(watched, key);
            return consumed || AltTypesNothing(watched, key);
        }
        return false;
    }
    if (IsMouseEvent(type)) {
        // Only the first delivery: Qt passes an event a widget ignores on to its parent as a
        // copy that is no longer spontaneous.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && event->spontaneous() && widget->window() == widgets_.window) {
            OnMouseEvent(widget, static_cast<const QMouseEvent&>(*event));
        }
        return false;
    }
    return false;
}

// The same choice as the window makes when it delivers a key.
QWidget* Form1Router::KeyReceiver() const {
    if (QWidget* grabber = QWidget::keyboardGrabber())
        return grabber;
    if (QApplication::activePopupWidget())
        return nullptr;
    QWidget* focus = widgets_.window->focusWidget();
    return focus ? focus : widgets_.window;
}

// With Alt held a key is a menu key and types no character, also into a line that has the
// focus (Alt+C belongs to the chord, not to the text). AltGr still types.
bool Form1Router::AltTypesNothing(const QObject* receiver, const QKeyEvent& event) {
    if (receiver != widgets_.Edit1 && receiver != widgets_.Edit2)
        return false;
    if (event.text().isEmpty() || !event.text().at(0).isPrint())
        return false;
    return tracker_->MenuAltHeld(event.modifiers());
}

bool Form1Router::IsFormKeyReceiver(const QObject* receiver) const {
    return receiver == widgets_.window || receiver == widgets_.client ||
           receiver == widgets_.Edit2 || receiver == widgets_.Button1;
}

bool Form1Router::RouteKeyPress(QObject* receiver, const QKeyEvent& event) {
    if (!IsFormKeyReceiver(receiver))
        return false;
    const std::uint16_t key = VirtualKeyOf(event, native_keys_);
    // Tab belongs to the focus chain, which Qt runs.
    if (key == vk::kTab)
        return false;
    const ShiftState shift = tracker_->Modifiers(event.modifiers());
    if (receiver == widgets_.Button1) {
        // The focused button moves the focus on the arrows by itself.
        if (IsArrow(key))
            return false;
        if (key == vk::kReturn && !HasModifierKey(shift)) {
            widgets_.Button1->click();
            return true;
        }
    }
    guard_.Run([this, key, shift] {
        std::uint16_t Key = key;
        handlers_.FormKeyDown(Key, shift);
    });
    return false;
}

void Form1Router::OnMouseEvent(QWidget* receiver, const QMouseEvent& event) {
    switch (event.type()) {
        case QEvent::MouseButtonPress:
            // Only the left button captures, and only from the bare client area; a press on a
            // control or a label belongs to that control until the button comes up.
            if (event.button() == Qt::LeftButton) {
                left_press_ =
                    receiver == widgets_.client ? LeftPress::kBareClient : LeftPress::kElsewhere;
            }
            return;
        case QEvent::MouseButtonRelease:
            if (event.button() == Qt::LeftButton)
                left_press_ = LeftPress::kNone;
            return;
        default:
            break;
    }

    // A release that went astray, say while the window was rebuilt, still ends the press.
    if (!event.buttons().testFlag(Qt::LeftButton))
        left_press_ = LeftPress::kNone;
    if (left_press_ == LeftPress::kElsewhere)
        return;

    // Relative to the corner of the client area the player sees, also while it is scrolled.
    const QPoint global = event.globalPosition().toPoint();
    const QPoint at = VisibleClientArea(widgets_.client)->mapFromGlobal(global);
    if (left_press_ != LeftPress::kBareClient && !OverBareClient(global, at))
        return;

    ShiftState shift = tracker_->Modifiers(event.modifiers());
    if (event.buttons().testFlag(Qt::LeftButton))
        shift.Add(ssLeft);
    if (event.buttons().testFlag(Qt::RightButton))
        shift.Add(ssRight);
    if (event.buttons().testFlag(Qt::MiddleButton))
        shift.Add(ssMiddle);
    guard_.Run([this, shift, at] { handlers_.FormMouseMove(shift, at.x(), at.y()); });
}

// Inside the visible client area (`client` is relative to its corner) and over none of its
// visible children, and not under another window of the program.
bool Form1Router::OverBareClient(const QPoint& global, const QPoint& client) const {
    if (!widgets_.client->isVisible() ||
        !VisibleClientArea(widgets_.client)->rect().contains(client)) {
        return false;
    }
    if (QWidget* top = QApplication::topLevelAt(global); top && top != widgets_.window) {
        return false;
    }
    return widgets_.client->childAt(widgets_.client->mapFromGlobal(global)) == nullptr;
}

}  // namespace klyuchik::qt
