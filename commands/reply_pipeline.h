#pragma once

#include <string>

#include "commands/command_sets.h"
#include "level/game_state.h"
#include "level/picture_fall.h"
#include "shell/surface/application.h"
#include "shell/surface/control.h"

namespace klyuchik {

// The two command lines: Edit2 of the main window and Edit1 of the second window.
enum class CommandLine { kMain, kSecond };

// Answers a submitted line with one of six replies, written back into the line.
class ReplyPipeline {
  public:
    ReplyPipeline(GameState& state, PictureFall& picture, Application& application,
                  CommandSets& commands);

    void ReplyToCommandLine(CommandLine line, std::string text, Control& box);

  private:
    GameState& state_;
    PictureFall& picture_;
    Application& application_;
    CommandSets& commands_;
};

}  // namespace klyuchik
