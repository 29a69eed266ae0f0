#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "commands/command_sets.h"
#include "level/game_state.h"
#include "level/picture_fall.h"
#include "surface/application.h"
#include "surface/control.h"

namespace klyuchik {

// The two command lines: Edit2 of the main window and Edit1 of the second window.
enum class CommandLine { kMain, kSecond };

// The six answers a line can get, the same for both lines.
enum class Reply { kEmptyLine, kEnglish, kWordFilter, kExampleName, kSuccess, kFailure };

// The text written into the line for a reply.
std::string_view ReplyText(Reply reply);

// What the fixed tests make of a submitted text, before the line's command set is asked.
struct ReplyDecision {
    bool end_requested = false;  // "Exit": the application is asked to end, the run goes on
    std::int32_t level = 0;      // GameLevel after the level commands (the same when none ran)
    bool fall_started = false;   // "set_level 8" launches the falling picture
    // The reply of a test that stopped the run; none: the line's command set decides.
    std::optional<Reply> reply;
};

// The fixed tests in their order, as a pure function of the line, its text and the level at the
// submission: nothing is touched. The caller gates on the level; this never does.
ReplyDecision DecideReply(CommandLine line, std::string_view text, std::int32_t level);

// The last step's reply from the command set's answer.
inline Reply CommandSetReply(bool command_ran) {
    return command_ran ? Reply::kSuccess : Reply::kFailure;
}

// Answers a submitted line with one of six replies, written back into the line.
class ReplyPipeline {
  public:
    ReplyPipeline(GameState& state, PictureFall& picture, Application& application,
                  CommandSets& commands);

    // Performs the decision's effects, runs the command set when no test stopped the run, and
    // only then writes the reply: after any box the command opened has been closed.
    void ReplyToCommandLine(CommandLine line, std::string text, Control& box);

  private:
    GameState& state_;
    PictureFall& picture_;
    Application& application_;
    CommandSets& commands_;
};

}  // namespace klyuchik
