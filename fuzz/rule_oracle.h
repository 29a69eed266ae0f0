#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/game_rules.h"

namespace klyuchik::fuzz {

// What the game must be, following the rules of game_rules.h alone: told of every event before
// the game's handler runs, and of every tick of the two timers as it comes.
class RuleOracle {
  public:
    struct Expected {
        std::int32_t level = 0;
        char mark = '\0';
        bool falling = false;  // the picture is on screen and Reaction runs
        std::int32_t top = 0;  // the picture's top, where the last fall left it
        std::int32_t fall_ms = 0;
        bool level_clock = false;  // Timer1 runs
    };
    const Expected& expected() const { return expected_; }

    void MouseMove(ShiftState shift, std::int32_t x, std::int32_t y);
    void FormKey(std::uint16_t key, ShiftState shift);
    // A click on the picture; only a picture on screen takes one.
    void PictureClick();
    // Enter in the key box with its whole text and the time of day the submission reseeds from.
    // True when the submission must end with the non-number error.
    bool KeyBoxEnter(std::string_view text, std::uint32_t seed);
    void MainLineEnter(std::string_view text);
    void ReactionTick();
    void LevelClockTick();
    void Activation() { expected_.level_clock = true; }

    // The row that moved the level last, for the report of a broken rule.
    int last_row() const { return last_row_; }

  private:
    // Applies the trigger's rules in order; `holds` says whether a rule's condition is met.
    template <typename Holds>
    void Apply(Trigger trigger, Holds holds);
    void StartFall(std::int32_t interval_ms);

    Expected expected_;
    int last_row_ = 0;
};

}  // namespace klyuchik::fuzz
