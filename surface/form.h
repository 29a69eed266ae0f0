#pragma once

#include "surface/control.h"

namespace klyuchik {

// A top-level window. Its bounds are the outer frame in screen pixels; its text is the caption.
class Form : public Control {
  public:
    BorderStyle GetBorderStyle() const { return ReadBorderStyle(); }
    // A real change rebuilds the frame at once; the window keeps its outer bounds, caption,
    // visibility, controls, activation and keyboard focus.
    void SetBorderStyle(BorderStyle style) {
        AssignIfChanged(ReadBorderStyle(), style, [this](BorderStyle s) { ApplyBorderStyle(s); });
    }

    // Makes the window visible if it is not, brings it to the front and activates it.
    void Show() { ApplyShow(); }
    // Makes the window invisible; hiding a hidden window changes nothing.
    void Hide() { SetVisible(false); }

  private:
    virtual BorderStyle ReadBorderStyle() const = 0;
    virtual void ApplyBorderStyle(BorderStyle style) = 0;
    virtual void ApplyShow() = 0;
};

}  // namespace klyuchik
