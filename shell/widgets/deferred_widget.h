#pragma once

#include <QObject>
#include <QWidget>
#include <deque>
#include <functional>
#include <type_traits>

namespace klyuchik::qt {

// Widgets of a window that are made together the first time one of them is needed, not when the
// window is. The first text a Qt program measures loads the font database, FreeType and a font,
// which costs more than the rest of start-up's own work; the controls that carry text are made
// only once something shows or reads one of them.
class WidgetGroup final : public QObject {
    Q_OBJECT

  public:
    explicit WidgetGroup(std::function<void()> build) : build_(std::move(build)) {}

    bool Built() const { return built_; }
    // Makes the widgets, once; then tells whoever waits for them.
    void Build();

    // Runs `action` now if the widgets are made, otherwise once they are, while `context` lives.
    void WhenBuilt(QObject* context, std::function<void()> action);

    // While a HoldBuilds lives, a group that is to be made for a showing waits until the last
    // hold ends (a handler returns), and is made then, before the event loop goes on: a handler
    // that shows a control and then rebuilds the window's frame (the level-6 chord) has the
    // window manager build the frame while the group loads its fonts, which the first text
    // costs. Anything that reads or changes a widget makes its group at once, as ever.
    class HoldBuilds {
      public:
        HoldBuilds();
        ~HoldBuilds();
        HoldBuilds(const HoldBuilds&) = delete;
        HoldBuilds& operator=(const HoldBuilds&) = delete;
        // Ends the hold; the groups held are made once no hold is left.
        void Release();

      private:
        bool held_ = true;
    };
    // An event loop of its own (a message box) paints the windows and runs handlers: the groups
    // held so far are made before it, and the holds outside it do not hold inside.
    class OwnEventLoop {
      public:
        OwnEventLoop();
        ~OwnEventLoop();
        OwnEventLoop(const OwnEventLoop&) = delete;
        OwnEventLoop& operator=(const OwnEventLoop&) = delete;

      private:
        int outer_holds_;
    };
    static bool Holding();
    // Makes the group now, or once the holds end.
    void BuildForShowing();

    // A place for one more of the group's widgets, empty until it is made; it stays where it is
    // while the group lives.
    QWidget** NewSlot() { return &slots_.emplace_back(nullptr); }

  signals:
    void built();

  private:
    static void BuildHeld();

    std::function<void()> build_;
    bool built_ = false;
    std::deque<QWidget*> slots_;
};

// A widget of a window, made with its group when it belongs to one. Make() and -> make the group
// first; IfBuilt() gives the widget only if it is already there, and so does a comparison with
// a pointer: a widget not made compares as null. The pointer of a widget of a group lives in
// the group; this only refers to it and may be copied freely.
template <typename T>
class Deferred {
  public:
    Deferred() = default;
    // A widget that is made at once.
    Deferred(T* widget) : widget_(widget) {}  // NOLINT: stands in for the pointer
    // One more widget of the group, which the group's build puts in place with Fill.
    explicit Deferred(WidgetGroup& group) : group_(&group), slot_(group.NewSlot()) {}
    // The same widget under one of its base classes.
    template <typename Derived>
    requires std::is_base_of_v<T, Derived> Deferred(
        const Deferred<Derived>& other)  // NOLINT: as a pointer converts
        : widget_(other.widget_), group_(other.group_), slot_(other.slot_) {}

    T* Make() const {
        if (group_ && !group_->Built())
            group_->Build();
        return IfBuilt();
    }
    T* IfBuilt() const { return slot_ ? static_cast<T*>(*slot_) : widget_; }
    WidgetGroup* group() const { return group_; }

    T* operator->() const { return Make(); }

    // Puts the widget in place, as the group's build makes it.
    void Fill(T* widget) const { *slot_ = widget; }

    friend bool operator==(const Deferred& deferred, const QObject* object) {
        return deferred.IfBuilt() == object;
    }

  private:
    template <typename>
    friend class Deferred;

    T* widget_ = nullptr;
    WidgetGroup* group_ = nullptr;
    QWidget** slot_ = nullptr;
};

}  // namespace klyuchik::qt
