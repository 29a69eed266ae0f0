#pragma once

#include <QMetaObject>
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <string>
#include <string_view>

#include "shell/widgets/deferred_widget.h"
#include "surface/control.h"
#include "surface/menu_item.h"
#include "surface/status_panel.h"
#include "surface/timer.h"

class QAction;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace klyuchik::qt {

QString ToQString(const std::string& text);
std::string FromQString(const QString& text);

// Shows the pointer over a widget: none, the arrow, or the widget's own default.
void SetWidgetCursor(QWidget* widget, Cursor cursor);

// A control inside a form's client area. Bounds are the widget's geometry in client pixels from
// the corner of the client's visible part, which is the client's own corner unless it is
// scrolled; Visible is the widget's own flag, so a control of a hidden form still reads as
// visible. A control whose widget is not made yet reads as visible or hidden as designed (or as
// a handler has just shown it), the one property read of hidden controls over and over;
// everything else makes the widget first.
class QtControl : public Control {
  public:
    explicit QtControl(Deferred<QWidget> widget, bool design_visible = false);
    QtControl(const QtControl&) = delete;
    QtControl& operator=(const QtControl&) = delete;

    QWidget* widget() const { return widget_.Make(); }

  private:
    QPoint VisibleCorner() const;
    Bounds ReadBounds() const override;
    void ApplyBounds(const Bounds& bounds) override;
    bool ReadVisible() const override;
    void ApplyVisible(bool visible) override;
    bool ReadEnabled() const override;
    void ApplyEnabled(bool enabled) override;
    std::string ReadText() const override { return {}; }
    void ApplyText(const std::string&) override {}
    Cursor ReadCursor() const override { return cursor_; }
    void ApplyCursor(Cursor cursor) override;

    Deferred<QWidget> widget_;
    // As designed, or shown by a handler before the widget is made.
    bool unmade_visible_;
    Cursor cursor_ = Cursor::crDefault;
};

// A label that sizes itself to its caption, growing and shrinking to the right.
class QtLabel final : public QtControl {
  public:
    explicit QtLabel(Deferred<QLabel> label, bool design_visible = false);

  private:
    std::string ReadText() const override;
    bool ReadTextIs(std::string_view text) const override;
    void ApplyText(const std::string& text) override;
    Deferred<QLabel> label_;
};

class QtEdit final : public QtControl {
  public:
    explicit QtEdit(Deferred<QLineEdit> edit, bool design_visible = false);

  private:
    std::string ReadText() const override;
    void ApplyText(const std::string& text) override;
    Deferred<QLineEdit> edit_;
};

class QtButton final : public QtControl {
  public:
    explicit QtButton(Deferred<QPushButton> button, bool design_visible = false);

  private:
    std::string ReadText() const override;
    void ApplyText(const std::string& text) override;
    Deferred<QPushButton> button_;
};

// The text of one status bar panel.
class QtStatusPanel final : public StatusPanel {
  public:
    explicit QtStatusPanel(Deferred<QLabel> panel) : panel_(panel) {}

  private:
    std::string ReadText() const override;
    void ApplyText(const std::string& text) override;
    Deferred<QLabel> panel_;
};

// A menu item. For a top-level item of a menu bar, `after_visibility` lets the bar follow.
class QtMenuItem final : public MenuItem {
  public:
    explicit QtMenuItem(QAction* action, std::function<void()> after_visibility = {});
    ~QtMenuItem() override;
    QtMenuItem(const QtMenuItem&) = delete;
    QtMenuItem& operator=(const QtMenuItem&) = delete;

  private:
    std::string ReadCaption() const override { return caption_; }
    bool ReadCaptionIs(std::string_view caption) const override { return caption_ == caption; }
    void ApplyCaption(const std::string& caption) override;
    bool ReadVisible() const override;
    void ApplyVisible(bool visible) override;
    QAction* action_;
    std::function<void()> after_visibility_;
    // The caption as the action holds it, followed through the action's signal of every change:
    // the level clock compares a caption with it on each tick.
    std::string caption_;
    QMetaObject::Connection caption_watch_;
};

// A timer on a precise QTimer. The surface calls ApplyEnabled only on a real change, so a running
// timer switched on again keeps its period; QTimer::setInterval restarts a running timer.
class QtTimer final : public Timer {
  public:
    explicit QtTimer(int interval_ms);
    QTimer& timer() { return timer_; }

  private:
    bool ReadEnabled() const override { return timer_.isActive(); }
    void ApplyEnabled(bool enabled) override;
    std::int32_t ReadInterval() const override { return timer_.interval(); }
    void ApplyInterval(std::int32_t milliseconds) override { timer_.setInterval(milliseconds); }
    QTimer timer_;
};

}  // namespace klyuchik::qt
