/*
 * Keeps each control's state in public fields and implements the surface's private Read and Apply
 * overrides over them. A read returns the field; an apply adds one to its counter and then stores
 * the value. Code under test comes in through the surface base classes, while a test may write the
 * fields directly and leave the counters as they were. No apply compares old and new, so one that
 * stores an equal value still counts.
 */
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "surface/application.h"
#include "surface/control.h"
#include "surface/form.h"
#include "surface/menu_item.h"
#include "surface/status_panel.h"

namespace klyuchik::testing {

// Live values of a control, public so that a test can change them as the player would (resize a
// window, type into a box) without that counting as a change made through the surface.
struct ControlValues {
    Bounds bounds;
    bool visible = false;
    bool enabled = true;
    std::string text;
    Cursor cursor = Cursor::crDefault;
};

// Real changes that reached the backend, per property.
struct ControlChanges {
    int bounds = 0;
    int visible = 0;
    int enabled = 0;
    int text = 0;
    int cursor = 0;
    int border_style = 0;
    int shows = 0;
    // Sums calls, not distinct properties: two text changes and one show give 3. A counter added
    // to this struct must be added here too, or totals will miss it.
    int Total() const { return bounds + visible + enabled + text + cursor + border_style + shows; }
};

// The storage is shared by plain controls and forms. Base must be default-constructible and
// declare every virtual overridden here, or the override specifiers stop the build.
template <typename Base>
class MemoryControlOf : public Base {
  public:
    // The starting values go straight into the field, so a new control has all its counters at 0.
    explicit MemoryControlOf(ControlValues initial) : values(std::move(initial)) {}

    ControlValues values;
    ControlChanges changes;

  private:
    Bounds ReadBounds() const override { return values.bounds; }
    void ApplyBounds(const Bounds& bounds) override {
        ++changes.bounds;
        values.bounds = bounds;
    }
    bool ReadVisible() const override { return values.visible; }
    void ApplyVisible(bool visible) override {
        ++changes.visible;
        values.visible = visible;
    }
    bool ReadEnabled() const override { return values.enabled; }
    void ApplyEnabled(bool enabled) override {
        ++changes.enabled;
        values.enabled = enabled;
    }
    std::string ReadText() const override { return values.text; }
    // Compares in place, without the string copy that ReadText makes.
    bool ReadTextIs(std::string_view text) const override { return values.text == text; }
    void ApplyText(const std::string& text) override {
        ++changes.text;
        values.text = text;
    }
    Cursor ReadCursor() const override { return values.cursor; }
    void ApplyCursor(Cursor cursor) override {
        ++changes.cursor;
        values.cursor = cursor;
    }
};

using MemoryControl = MemoryControlOf<Control>;

// Adds the border style and showing to the common control state; the style has its own field
// because ControlValues has none.
class MemoryForm final : public MemoryControlOf<Form> {
  public:
    MemoryForm(ControlValues initial, BorderStyle style)
        : MemoryControlOf<Form>(std::move(initial)), border_style(style) {}

    BorderStyle border_style;

  private:
    BorderStyle ReadBorderStyle() const override { return border_style; }
    void ApplyBorderStyle(BorderStyle style) override {
        ++changes.border_style;
        border_style = style;
    }
    // Counts under shows and sets the visible field directly, so one show adds 1 to Total, not 2.
    void ApplyShow() override {
        ++changes.shows;
        values.visible = true;
    }
};

class MemoryMenuItem final : public MenuItem {
  public:
    MemoryMenuItem(std::string initial_caption, bool initially_visible)
        : caption(std::move(initial_caption)), visible(initially_visible) {}

    std::string caption;
    bool visible;
    int caption_changes = 0;
    int visible_changes = 0;

  private:
    std::string ReadCaption() const override { return caption; }
    void ApplyCaption(const std::string& text) override {
        ++caption_changes;
        caption = text;
    }
    bool ReadVisible() const override { return visible; }
    void ApplyVisible(bool shown) override {
        ++visible_changes;
        visible = shown;
    }
};

class MemoryStatusPanel final : public StatusPanel {
  public:
    explicit MemoryStatusPanel(std::string initial_text = {}) : text(std::move(initial_text)) {}

    std::string text;
    int text_changes = 0;

  private:
    std::string ReadText() const override { return text; }
    void ApplyText(const std::string& value) override {
        ++text_changes;
        text = value;
    }
};

// Records every message box and lets a test script what happens while one is open (for
// example advancing the virtual clock, as the box's nested loop would).
class MemoryApplication final : public Application {
  public:
    explicit MemoryApplication(std::string app_title) : title(std::move(app_title)) {}

    std::string title;
    int terminate_requests = 0;
    std::vector<std::string> messages;
    // Runs inside ShowMessage with the message text; left empty, ShowMessage returns at once.
    std::function<void(const std::string&)> while_message_open;

    // Only counts the request, so the test runs on afterwards.
    void Terminate() override { ++terminate_requests; }
    std::string Title() const override { return title; }
    void ShowMessage(std::string_view text) override {
        // Stored before the hook runs, so the hook already finds this message last in the list.
        messages.emplace_back(text);
        if (while_message_open)
            while_message_open(messages.back());
    }
};

}  // namespace klyuchik::testing
