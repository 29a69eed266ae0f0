/*
 * Keeps a second account of the game by walking the rule tables, with no access to the game
 * itself. A player event passes its trigger and a condition to Apply, which picks the matching
 * rows and writes their outcome into expected_; the timer ticks move the fall and the level clock
 * on. Each condition is judged against the state left by earlier events, so events must be
 * reported in the order in which the game meets them.
 */
#include "fuzz/rule_oracle.h"

#include <optional>

#include "common/decimal_number.h"
#include "common/random.h"

namespace klyuchik::fuzz {
namespace {

bool Holds(ShiftState held, ShiftState needed) {
    // Further keys held do no harm: Shift with Ctrl meets a need for Shift, and an empty need is
    // met by anything.
    return (held.Bits() & needed.Bits()) == needed.Bits();
}

// The numeric code of a submission: the first draw below 10 after the reseed.
std::int32_t CodeDrawnAfter(std::uint32_t seed) {
    RandomGenerator generator;
    generator.ReseedRandom(seed);
    return generator.RandomBelow(10);
}

}  // namespace

template <typename HoldsRule>
void RuleOracle::Apply(Trigger trigger, HoldsRule holds) {
    // The walk does not stop at a match: a row that moves the level changes what the rows after it
    // are tested against, so the order of the table matters.
    for (const LevelRule& rule : kLevelRules) {
        if (rule.trigger != trigger || expected_.level < rule.from_low ||
            expected_.level > rule.from_high || !holds(rule)) {
            continue;
        }
        if (rule.sets_mark)
            expected_.mark = 'a';
        if (rule.to != kLevelStays) {
            expected_.level = rule.to;
            last_row_ = rule.row;
        }
        if (rule.starts_fall_ms != 0)
            StartFall(rule.starts_fall_ms);
    }
}

void RuleOracle::StartFall(std::int32_t interval_ms) {
    expected_.falling = true;
    expected_.top = 0;
    expected_.fall_ms = interval_ms;
}

void RuleOracle::MouseMove(ShiftState shift, std::int32_t x, std::int32_t y) {
    Apply(Trigger::kMouseMove, [&](const LevelRule& rule) {
        return x >= rule.x_min && x <= rule.x_max && y >= rule.y_min && y <= rule.y_max &&
               Holds(shift, rule.needs);
    });
}

void RuleOracle::FormKey(std::uint16_t key, ShiftState shift) {
    Apply(Trigger::kFormKey, [&](const LevelRule& rule) {
        return key == rule.key && Holds(shift, rule.needs) &&
               (!rule.needs_mark || expected_.mark == 'a');
    });
}

void RuleOracle::PictureClick() {
    // Cleared before the rules run, so that a row that starts a new fall can set it again.
    expected_.falling = false;
    Apply(Trigger::kPictureClick, [](const LevelRule&) { return true; });
}

bool RuleOracle::KeyBoxEnter(std::string_view text, std::uint32_t seed) {
    if (expected_.level != 3 && expected_.level != 4)
        return false;
    const std::optional<long double> number = ReadDecimalNumber(text, ".");
    // Leaving here keeps the numeric rule below from reading an absent number at level 4.
    if (expected_.level == 4 && !number)
        return true;
    Apply(Trigger::kKeyBoxEnter, [&](const LevelRule& rule) {
        if (rule.numeric_code)
            return *number == static_cast<long double>(CodeDrawnAfter(seed));
        return text == rule.text;
    });
    return false;
}

void RuleOracle::MainLineEnter(std::string_view text) {
    if (expected_.level <= 5)
        return;
    Apply(Trigger::kMainLineEnter, [&](const LevelRule& rule) { return text == rule.text; });
}

void RuleOracle::ReactionTick() {
    expected_.top += kFallStep;
    // A picture exactly at the limit still falls; the miss comes one step later, and top stays
    // where that step put it.
    if (expected_.top <= kFallLimit)
        return;
    expected_.falling = false;
    Apply(Trigger::kMiss, [](const LevelRule&) { return true; });
}

void RuleOracle::LevelClockTick() {
    for (const LevelLook& look : kLevelLooks) {
        if (look.level == expected_.level && look.timer1)
            expected_.level_clock = *look.timer1;
    }
}

}  // namespace klyuchik::fuzz
