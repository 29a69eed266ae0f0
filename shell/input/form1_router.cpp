#include "shell/input/form1_router.h"

#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMetaObject>
#include <QPointer>
#include <QPushButton>
#include <QStyle>

#include "surface/virtual_keys.h"

namespace klyuchik::qt {

namespace {

bool IsArrow(std::uint16_t key) {
    return key == vk::kLeft || key == vk::kUp || key == vk::kRight || key == vk::kDown;
}

bool HasModifierKey(ShiftState shift) {
    return shift.Has(ssShift) || shift.Has(ssAlt) || shift.Has(ssCtrl);
}

}  // namespace

MenuAltKeyStyle::MenuAltKeyStyle(const QString& base_style) : QProxyStyle(base_style) {}

int MenuAltKeyStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                               QStyleHintReturn* returnData) const {
    if (hint == QStyle::SH_MenuBar_AltKeyNavigation)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

Form1Router::Form1Router(const Form1Widgets& widgets, Form1InputHandlers& handlers, InputHub& hub,
                         HandlerGuard& guard, QObject* parent)
    : FormRouter(widgets.window, widgets.client, hub, guard, parent),
      widgets_(widgets),
      handlers_(handlers) {
    // The controls may be made later than the router; until then no event can reach them.
    if (WidgetGroup* controls = widgets_.Edit1.group()) {
        controls->WhenBuilt(this, [this] { BindControls(); });
    } else {
        BindControls();
    }
    if (WidgetGroup* bar = widgets_.MainMenu1.group()) {
        bar->WhenBuilt(this, [this] { DisableMenuAltKey(); });
    } else {
        DisableMenuAltKey();
    }
}

void Form1Router::BindControls() {
    // Edit1's handler hears of every move over the box.
    widgets_.Edit1->setMouseTracking(true);
    // A focused button clicks on Enter only inside a dialog; the router clicks it itself.
    widgets_.Button1->setAutoDefault(false);
    // The mouse, Space, and the router's Enter all click through here.
    connect(widgets_.Button1.Make(), &QPushButton::clicked, this,
            [this] { RunHandler([this] { handlers_.Button1OnClick(); }); });
}

void Form1Router::DisableMenuAltKey() {
    QMenuBar* bar = widgets_.MainMenu1.Make();
    if (!bar)
        return;
    auto* style = new MenuAltKeyStyle(bar->style()->name());
    style->setParent(bar);
    bar->setStyle(style);
}

bool Form1Router::IsFormKeyReceiver(const QWidget* receiver) const {
    return receiver == widgets_.window || receiver == widgets_.client ||
           receiver == widgets_.Edit2 || receiver == widgets_.Button1;
}

bool Form1Router::RouteKey(QWidget* receiver, const QKeyEvent& event) {
    const std::uint16_t key = VirtualKey(event);
    // Tab belongs to the focus chain, which Qt runs.
    if (key == vk::kTab)
        return false;
    const ShiftState shift = KeyShift(event);
    if (receiver == widgets_.Edit1) {
        // The key-down first, then the character of the same stroke, also after the key-down
        // ended in an error; never the form's handler.
        RunHandler([&, Key = key]() mutable { handlers_.Edit1KeyDown(Key, shift); });
        if (const std::optional<char32_t> typed = TypedCharacter(receiver, event))
            RunHandler([&, Key = *typed]() mutable { handlers_.Edit1KeyPress(Key); });
        return AltTypesNothing(receiver, event);
    }
    if (IsFormKeyReceiver(receiver))
        return RouteFormKey(receiver, event, key, shift);
    return AltTypesNothing(receiver, event);
}

bool Form1Router::RouteFormKey(QWidget* receiver, const QKeyEvent& event, std::uint16_t key,
                               ShiftState shift) {
    if (receiver == widgets_.Button1) {
        // The focused button moves the focus on the arrows by itself.
        if (IsArrow(key))
            return false;
        if (key == vk::kReturn && !HasModifierKey(shift)) {
            widgets_.Button1->click();
            return true;
        }
    }
    RunHandler([&, Key = key]() mutable { handlers_.FormKeyDown(Key, shift); });
    if (receiver == widgets_.Edit2) {
        if (const std::optional<char32_t> typed = TypedCharacter(receiver, event))
            RunHandler([&, Key = *typed]() mutable { handlers_.Edit2KeyPress(Key); });
    }
    return AltTypesNothing(receiver, event);
}

bool Form1Router::RouteCommittedText(QWidget* receiver, const QInputMethodEvent& event) {
    if (receiver == widgets_.Edit1)
        return TypeCommittedText(receiver, event, [this](char32_t typed) {
            RunHandler([&] { handlers_.Edit1KeyPress(typed); });
        });
    if (receiver == widgets_.Edit2)
        return TypeCommittedText(receiver, event, [this](char32_t typed) {
            RunHandler([&] { handlers_.Edit2KeyPress(typed); });
        });
    return false;
}

void Form1Router::OnFormMouseMove(ShiftState shift, QPoint client) {
    RunHandler([&] { handlers_.FormMouseMove(shift, client.x(), client.y()); });
}

void Form1Router::OnControlMouseMove(QWidget* control, ShiftState shift, QPoint local) {
    if (control != widgets_.Edit1)
        return;
    RunHandler([&] { handlers_.Edit1MouseMove(shift, local.x(), local.y()); });
}

void Form1Router::OnControlClick(QWidget* control) {
    if (control == widgets_.Image1)
        RunHandler([this] { handlers_.Image1Click(); });
}

bool Form1Router::InEditBox(const QWidget* widget) const {
    for (const QWidget* edit : {static_cast<const QWidget*>(widgets_.Edit1.IfBuilt()),
                                static_cast<const QWidget*>(widgets_.Edit2.IfBuilt())}) {
        if (edit && (widget == edit || edit->isAncestorOf(widget)))
            return true;
    }
    return false;
}

void Form1Router::OnRightRelease(QWidget* widget, QPoint global) {
    if (!widget || !(widget == client() || client()->isAncestorOf(widget)) || InEditBox(widget))
        return;
    // Opened once the release has been delivered, so that the new menu does not take it for
    // its own.
    QPointer<QMenu> menu = widgets_.PopupMenu1;
    QMetaObject::invokeMethod(
        this,
        [menu, global] {
            if (menu)
                menu->popup(global);
        },
        Qt::QueuedConnection);
}

// Qt opens context menus on the right press; the form's own opens on the release instead. The
// edit boxes keep their edit menu, and a menu asked for from the keyboard opens as usual.
bool Form1Router::OnContextMenu(QWidget* widget, const QContextMenuEvent& event) {
    if (event.reason() != QContextMenuEvent::Mouse)
        return false;
    return (widget == client() || client()->isAncestorOf(widget)) && !InEditBox(widget);
}

}  // namespace klyuchik::qt
