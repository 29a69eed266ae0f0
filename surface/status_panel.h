/*
 * Gives a panel's text one public getter and setter and leaves the storage to private virtuals, so
 * a derived class supplies only ReadText and ApplyText.
 */
#pragma once

#include <string>
#include <string_view>

#include "surface/assign.h"

namespace klyuchik {

// One text panel of a status bar.
class StatusPanel {
  public:
    virtual ~StatusPanel() = default;

    std::string Text() const { return ReadText(); }
    void SetText(std::string_view text) {
        AssignIfChanged(ReadText(), std::string(text),
                        [this](const std::string& t) { ApplyText(t); });
    }

  private:
    virtual std::string ReadText() const = 0;
    virtual void ApplyText(const std::string& text) = 0;
};

}  // namespace klyuchik
