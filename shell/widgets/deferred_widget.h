#pragma once

#include <QObject>
#include <QWidget>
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

  signals:
    void built();

  private:
    std::function<void()> build_;
    bool built_ = false;
};

// A widget of a window, made on first use when it belongs to a group: using it through -> or as
// a pointer makes its group. IfBuilt gives it only if it is already there. The widget's pointer
// lives in its window (the slot); this only refers to it and may be copied freely.
template <typename T>
class Deferred {
  public:
    Deferred() = default;
    // A widget that is made at once.
    Deferred(T* widget) : widget_(widget) {}  // NOLINT: stands in for the pointer
    Deferred(WidgetGroup& group, QWidget* const& slot) : group_(&group), slot_(&slot) {}
    // The same widget under one of its base classes.
    template <typename Derived>
    requires std::is_base_of_v<T, Derived> Deferred(
        const Deferred<Derived>& other)  // NOLINT: as a pointer converts
        : widget_(other.widget_), group_(other.group_), slot_(other.slot_) {}

    T* get() const {
        if (group_ && !group_->Built())
            group_->Build();
        return IfBuilt();
    }
    T* IfBuilt() const { return slot_ ? static_cast<T*>(*slot_) : widget_; }
    WidgetGroup* group() const { return group_; }

    T* operator->() const { return get(); }
    operator T*() const { return get(); }  // NOLINT: stands in for the pointer

  private:
    template <typename>
    friend class Deferred;

    T* widget_ = nullptr;
    WidgetGroup* group_ = nullptr;
    QWidget* const* slot_ = nullptr;
};

}  // namespace klyuchik::qt
