/*
 * Hands Edit2's text to the reply pipeline, which writes the answer back over it in the same
 * control.
 */
#include "commands/main_line.h"

namespace klyuchik {

MainLine::MainLine(GameState& state, Control& Edit2, ReplyPipeline& pipeline)
    : state_(state), Edit2_(Edit2), pipeline_(pipeline) {}

void MainLine::Edit2KeyPress(char32_t& Key) {
    if (Key == U'\r' && state_.GameLevel > 5)
        pipeline_.ReplyToCommandLine(CommandLine::kMain, Edit2_.Text(), Edit2_);
}

}  // namespace klyuchik
