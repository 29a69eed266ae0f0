#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/surface/assign.h"
#include "shell/surface/types.h"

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
    void SetBounds(const Bounds& wanted) { AssignBounds(ReadBounds(), wanted); }
    void SetLeft(std::int32_t left) { SetBound(&Bounds::left, left); }
    void SetTop(std::int32_t top) { SetBound(&Bounds::top, top); }
    void SetWidth(std::int32_t width) { SetBound(&Bounds::width, width); }
    void SetHeight(std::int32_t height) { SetBound(&Bounds::height, height); }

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
        AssignIfChanged(ReadText(), std::string(text),
                        [this](const std::string& t) { ApplyText(t); });
    }

    Cursor GetCursor() const { return ReadCursor(); }
    void SetCursor(Cursor cursor) {
        AssignIfChanged(ReadCursor(), cursor, [this](Cursor c) { ApplyCursor(c); });
    }

  private:
    // One bound changed, the others as they are: the live bounds are read once.
    void SetBound(std::int32_t Bounds::*field, std::int32_t value) {
        const Bounds current = ReadBounds();
        Bounds wanted = current;
        wanted.*field = value;
        AssignBounds(current, wanted);
    }
    void AssignBounds(const Bounds& current, const Bounds& wanted) {
        AssignIfChanged(current, wanted, [this](const Bounds& b) { ApplyBounds(b); });
    }

    virtual Bounds ReadBounds() const = 0;
    virtual void ApplyBounds(const Bounds& bounds) = 0;
    virtual bool ReadVisible() const = 0;
    virtual void ApplyVisible(bool visible) = 0;
    virtual bool ReadEnabled() const = 0;
    virtual void ApplyEnabled(bool enabled) = 0;
    virtual std::string ReadText() const = 0;
    virtual void ApplyText(const std::string& text) = 0;
    virtual Cursor ReadCursor() const = 0;
    virtual void ApplyCursor(Cursor cursor) = 0;
};

}  // namespace klyuchik
