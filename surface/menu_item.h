#pragma once

#include <string>
#include <string_view>

#include "surface/assign.h"

namespace klyuchik {

// A menu item: its caption and, for a top-level item, whether it stands in the menu bar.
class MenuItem {
  public:
    virtual ~MenuItem() = default;

    std::string Caption() const { return ReadCaption(); }
    void SetCaption(std::string_view caption) {
        AssignUnlessSame(ReadCaptionIs(caption), caption,
                         [this](std::string_view c) { ApplyCaption(std::string(c)); });
    }

    bool Visible() const { return ReadVisible(); }
    void SetVisible(bool visible) {
        AssignIfChanged(ReadVisible(), visible, [this](bool v) { ApplyVisible(v); });
    }

  private:
    virtual std::string ReadCaption() const = 0;
    // Whether the live caption is `caption`; a backend that holds it compares without a copy.
    virtual bool ReadCaptionIs(std::string_view caption) const { return ReadCaption() == caption; }
    virtual void ApplyCaption(const std::string& caption) = 0;
    virtual bool ReadVisible() const = 0;
    virtual void ApplyVisible(bool visible) = 0;
};

}  // namespace klyuchik
