#include "commands/reply_pipeline.h"

#include <initializer_list>

#include "common/text.h"

namespace klyuchik {
namespace {

bool EqualsAny(std::string_view text, std::initializer_list<std::string_view> names) {
    for (std::string_view name : names) {
        if (TextEquals(text, name))
            return true;
    }
    return false;
}

// The word filter: whole-text and tail tests, tested in this order. The tail counts characters,
// so Cyrillic endings match however many bytes they take.
bool WordFilter(std::string_view text) {
    const std::string tail = TextTail(text);
    if (TextEquals(text, "Бля"))
        return true;
    if (TextEquals(tail, "бля"))
        return true;
    if (TextEquals(text, "ХУЙ"))
        return true;
    if (TextEquals(text, "Хуй"))
        return true;
    if (TextEquals(text, "пиздец"))
        return true;
    if (TextEquals(tail, "хуй"))
        return true;
    if (TextEquals(tail, "ять"))
        return true;
    return false;
}

}  // namespace

std::string_view ReplyText(Reply reply) {
    switch (reply) {
        case Reply::kEmptyLine:
            return "Вы не ввели команду!";
        case Reply::kEnglish:
            return "Yes, I am speaking English perfectly - it is my native language";
        case Reply::kWordFilter:
            return "Фильтруй базар!";
        case Reply::kExampleName:
            return "Нет такой команды, это только пример";
        case Reply::kSuccess:
            return "Команда была успешно выполнена";
        case Reply::kFailure:
            break;
    }
    return "Твоя моя не понимай";
}

ReplyDecision DecideReply(CommandLine line, std::string_view text, std::int32_t level) {
    ReplyDecision decision;
    decision.level = level;

    // 1. The end is only requested: the run goes on and "Exit" still gets its reply.
    if (TextEquals(text, "Exit"))
        decision.end_requested = true;

    // 2.
    if (TextEquals(text, "")) {
        decision.reply = Reply::kEmptyLine;
        return decision;
    }

    // 3. The English group.
    if (EqualsAny(text, {"чукча", "лох", "чурка", "Do you speak English?", "do you speak English?",
                         "Do you speak English", "do you speak English"})) {
        decision.reply = Reply::kEnglish;
        return decision;
    }

    // 4.
    if (WordFilter(text)) {
        decision.reply = Reply::kWordFilter;
        return decision;
    }

    // 5. The level commands, main line only. They set the level directly and stop nothing.
    if (line == CommandLine::kMain) {
        if (TextEquals(text, "set_level 7"))
            decision.level = 7;
        if (TextEquals(text, "set_level 8")) {
            decision.level = 8;
            decision.fall_started = true;
        }
    }

    // 6. The names the help gives as examples.
    if (EqualsAny(text, {"Omega", "Alfa_Beta_Gamma"})) {
        decision.reply = Reply::kExampleName;
        return decision;
    }

    // 7. Left to the line's command set.
    return decision;
}

ReplyPipeline::ReplyPipeline(GameState& state, PictureFall& picture, Application& application,
                             CommandSets& commands)
    : state_(state), picture_(picture), application_(application), commands_(commands) {}

void ReplyPipeline::ReplyToCommandLine(CommandLine line, std::string text, Control& box) {
    const ReplyDecision decision = DecideReply(line, text, state_.GameLevel);

    if (decision.end_requested)
        application_.Terminate();
    state_.GameLevel = decision.level;
    if (decision.fall_started)
        picture_.StartPictureFall();

    Reply reply;
    if (decision.reply) {
        reply = *decision.reply;
    } else {
        const bool command_ran = line == CommandLine::kMain ? commands_.ExecuteMainCommand(text)
                                                            : commands_.ExecuteSecondCommand(text);
        reply = CommandSetReply(command_ran);
    }
    // Whatever a box's nested loop did to the level or the line meanwhile, the reply goes in now.
    box.SetText(ReplyText(reply));
}

}  // namespace klyuchik
