#include "commands/reply_pipeline.h"

namespace klyuchik {

ReplyPipeline::ReplyPipeline(GameState& state, PictureFall& picture, Application& application,
                             CommandSets& commands)
    : state_(state), picture_(picture), application_(application), commands_(commands) {}

// The steps land with the command sets.
void ReplyPipeline::ReplyToCommandLine(CommandLine, std::string, Control&) {}

}  // namespace klyuchik
