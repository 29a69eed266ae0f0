#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "surface/assign.h"
#include "surface/types.h"

namespace klyuchik {

// A control as the game's rules see it: a form, a label, a picture, an edit box, a button, a
// status bar. Getters ask the backend for the live value; setters pass only real changes on to
// the backend (AssignIfChanged). A backend implements the private Read/Apply pairs.
class Control {
  public:
    virtual ~Control() = default;

    Bounds GetBounds() const { return ReadBounds(); }
    std::int32_t Left() const { return ReadBounds().left; }
    std::int32_t Top() const { return ReadBounds().top; }
    std::int32_t Width() const { return ReadBounds().width; }
    std::int32_t Height() const { return ReadBounds().height; }
    // The four bounds are compared together: a move or resize happens only on a real change.
    void SetBounds(const Bounds& wanted) {
        AssignIfChanged(ReadBounds(), wanted, [this](const Bounds& b) { ApplyBounds(b); });
    }
    void SetLeft(std::int32_t left) { SetBounds(With(&Bounds::left, left)); }
    void SetTop(std::int32_t top) { SetBounds(With(&Bounds::top, top)); }
    void SetWidth(std::int32_t width) { SetBounds(With(&Bounds::width, width)); }
    void SetHeight(std::int32_t height) { SetBounds(With(&Bounds::height, height)); }

    bool Visible() const { return ReadVisible(); }
    void SetVisible(bool visible) {
        AssignIfChanged(ReadVisible(), visible, [this](bool v) { ApplyVisible(v); });
    }

    bool Enabled() const { return ReadEnabled(); }
    void SetEnabled(bool enabled) {
        AssignIfChanged(ReadEnabled(), enabled, [this](bool e) { ApplyEnabled(e); });
    }

    // A form's caption, a label's or button's caption, an edit box's content.
    std::string Text() const { return ReadText(); }
    void SetText(std::string_view text) {
        AssignUnlessSame(ReadTextIs(text), text,
                         [this](std::string_view t) { ApplyText(std::string(t)); });
    }

    Cursor GetCursor() const { return ReadCursor(); }
    void SetCursor(Cursor cursor) {
        AssignIfChanged(ReadCursor(), cursor, [this](Cursor c) { ApplyCursor(c); });
    }

  private:
    Bounds With(std::int32_t Bounds::*field, std::int32_t value) const {
        Bounds bounds = ReadBounds();
        bounds.*field = value;
        return bounds;
    }

    virtual Bounds ReadBounds() const = 0;
    virtual void ApplyBounds(const Bounds& bounds) = 0;
    virtual bool ReadVisible() const = 0;
    virtual void ApplyVisible(bool visible) = 0;
    virtual bool ReadEnabled() const = 0;
    virtual void ApplyEnabled(bool enabled) = 0;
    virtual std::string ReadText() const = 0;
    // Whether the live text is `text`; a backend that holds it compares without a copy.
    virtual bool ReadTextIs(std::string_view text) const { return ReadText() == text; }
    virtual void ApplyText(const std::string& text) = 0;
    virtual Cursor ReadCursor() const = 0;
    virtual void ApplyCursor(Cursor cursor) = 0;
};

}  // namespace klyuchik
