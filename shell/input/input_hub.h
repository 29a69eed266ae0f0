#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>
#include <vector>

#include "shell/input/after_first_paint.h"
#include "shell/input/key_map.h"
#include "shell/input/latin_shortcut_keys.h"
#include "shell/input/modifier_tracker.h"

class QEvent;

namespace klyuchik::qt {

class FormRouter;
class FrameWatch;
class WindowIcon;

// The one place where the program watches its input: one application event filter and one
// native one. Every event the application delivers passes here, in this order:
// 1. A timer's tick goes on untouched: it is no input, and the commonest event at rest.
// 2. Until the first window has been exposed, the first-paint watch sees every event; the
//    window icon sees the native windows Qt makes and the icons it sets.
// 3. A key press that comes to a window and needs the Latin key of its physical key (a
//    shortcut under a layout without Latin letters) is sent again as the Latin press, which
//    passes here from step 1 on; the first press then goes no further.
// 4. The modifier tracker sees the event, so that it knows a modifier key went down before the
//    key or move that follows is read.
// 5. The router of the event's window (its window, or a widget of it) routes it; a key press
//    that comes to a widget goes to the router whose window handed it on.
// Of the window system's events, in the order the X server sent them:
// 1. The tracker sees the keyboard focus coming back, before the key events queued behind it.
// 2. Each form's frame watch sees the event, and keeps what concerns its native window (its
//    configure notices with their numbers, its reparenting, its frame's extents).
class InputHub final : public QObject, public QAbstractNativeEventFilter {
    Q_OBJECT

  public:
    explicit InputHub(NativeKeys native_keys, QObject* parent = nullptr);
    ~InputHub() override;
    InputHub(const InputHub&) = delete;
    InputHub& operator=(const InputHub&) = delete;

    ModifierTracker& tracker() { return tracker_; }
    NativeKeys native_keys() const { return native_keys_; }

    // Is shown the events until the first exposure; it outlives the hub.
    void WatchFirstPaint(AfterFirstPaint& first_paint) { first_paint_ = &first_paint; }
    // Is shown the events that make a native window or set a window's icon; it outlives the hub.
    void WatchWindowIcon(const WindowIcon& icon) { window_icon_ = &icon; }

    // A router is handed the events of its window while it is added.
    void Add(FormRouter* router);
    void Remove(FormRouter* router);

    // A form's frame watch is handed the window system's events from now on; it outlives the
    // hub.
    void WatchFrames(FrameWatch& watch) { frame_watches_.push_back(&watch); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr* result) override;

  private:
    FormRouter* RouterOf(const QObject* watched, const QEvent& event);

    NativeKeys native_keys_;
    ModifierTracker tracker_;
    LatinShortcutKeys latin_shortcuts_;
    AfterFirstPaint* first_paint_ = nullptr;
    const WindowIcon* window_icon_ = nullptr;
    std::vector<FormRouter*> routers_;
    std::vector<FrameWatch*> frame_watches_;
    // The router whose window got the key press now being handed to a widget.
    FormRouter* key_router_ = nullptr;
};

}  // namespace klyuchik::qt
