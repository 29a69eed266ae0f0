#include "commands/second_line.h"

namespace klyuchik {

SecondLine::SecondLine(GameState& state, Control& Edit1, ReplyPipeline& pipeline)
    : state_(state), Edit1_(Edit1), pipeline_(pipeline) {}

void SecondLine::Edit1KeyDown(std::uint16_t&, ShiftState) {}

}  // namespace klyuchik
