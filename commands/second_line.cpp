#include "commands/second_line.h"

#include "surface/virtual_keys.h"

namespace klyuchik {

SecondLine::SecondLine(GameState& state, Control& Edit1, ReplyPipeline& pipeline)
    : state_(state), Edit1_(Edit1), pipeline_(pipeline) {}

// The Shift state is not looked at: Shift+Enter submits too.
void SecondLine::Edit1KeyDown(std::uint16_t& Key, ShiftState) {
    if (Key == vk::kReturn && state_.GameLevel > 5)
        pipeline_.ReplyToCommandLine(CommandLine::kSecond, Edit1_.Text(), Edit1_);
}

}  // namespace klyuchik
