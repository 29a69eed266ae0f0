/*
 * Gives each event to at most one form router, picked by window, once the observers that want it
 * have had their turn. Routers are held as raw pointers the hub never deletes. A key press comes
 * in twice, at the window and then at a widget, and key_router_ carries the choice made at the
 * first step over to the second.
 */
#include "shell/input/input_hub.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#include <xcb/xcb.h>

#include "shell/frames/frame_watch.h"
#include "shell/input/form_router.h"
#include "shell/windows/window_icon.h"

namespace klyuchik::qt {

InputHub::InputHub(NativeKeys native_keys, QObject* parent)
    : QObject(parent),
      native_keys_(native_keys),
      tracker_(native_keys),
      latin_shortcuts_(native_keys) {
    QCoreApplication::instance()->installEventFilter(this);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

InputHub::~InputHub() {
    // The application object may already be gone; if it is still there, both filters must come off
    // before the members they use are destroyed.
    if (QCoreApplication* app = QCoreApplication::instance()) {
        app->removeNativeEventFilter(this);
        app->removeEventFilter(this);
    }
}

void InputHub::Add(FormRouter* router) {
    routers_.push_back(router);
}

void InputHub::Remove(FormRouter* router) {
    std::erase(routers_, router);
    // A router can be removed between the window's press and the widget's, and a kept pointer
    // would then dangle.
    if (key_router_ == router)
        key_router_ = nullptr;
}

bool InputHub::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type == QEvent::Timer)
        return false;
    if (first_paint_ && first_paint_->Observe(watched, *event))
        first_paint_ = nullptr;
    if (window_icon_ && (type == QEvent::PlatformSurface || type == QEvent::WindowIconChange))
        window_icon_->Observe(watched, *event);
    // Comes before the tracker so that the press is recorded once, by the nested call. The nesting
    // stops at one level, because a press whose key is already Latin makes SendLatinPress return
    // false.
    if (type == QEvent::KeyPress && watched->isWindowType() &&
        latin_shortcuts_.SendLatinPress(watched, static_cast<QKeyEvent&>(*event))) {
        return true;
    }
    tracker_.Observe(*event);
    if (FormRouter* router = RouterOf(watched, *event))
        return router->Route(watched, event);
    return false;
}

FormRouter* InputHub::RouterOf(const QObject* watched, const QEvent& event) {
    if (watched->isWindowType()) {
        const auto it = std::find_if(routers_.begin(), routers_.end(), [&](FormRouter* router) {
            return router->window()->windowHandle() == watched;
        });
        FormRouter* router = it == routers_.end() ? nullptr : *it;
        // The window hands the key to a widget next: to the widget the router expects.
        if (event.type() == QEvent::KeyPress)
            key_router_ = router;
        return router;
    }
    // The widget's own window is not consulted: if the window that got the press has no router,
    // this is null and the press stays unrouted.
    if (event.type() == QEvent::KeyPress)
        return key_router_;
    if (!watched->isWidgetType())
        return nullptr;
    const QWidget* window = static_cast<const QWidget*>(watched)->window();
    const auto it = std::find_if(routers_.begin(), routers_.end(),
                                 [&](FormRouter* router) { return router->window() == window; });
    return it == routers_.end() ? nullptr : *it;
}

bool InputHub::nativeEventFilter(const QByteArray& type, void* message, qintptr*) {
    if (type != "xcb_generic_event_t")
        return false;
    // The type check above makes this cast valid. The 0x7f mask below drops the bit that marks an
    // event sent by another client, so such a focus-in counts too.
    const auto& event = *static_cast<const xcb_generic_event_t*>(message);
    // Qt turns a focus-in into an activation only later, after key events that came behind it
    // may already have been handled; the X event itself comes in order.
    if ((event.response_type & 0x7f) == XCB_FOCUS_IN)
        tracker_.KeyboardFocusCameBack();
    for (FrameWatch* watch : frame_watches_)
        watch->TakeNativeEvent(event);
    return false;
}

}  // namespace klyuchik::qt
