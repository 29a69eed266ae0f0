// The reply pipeline of both command lines on arbitrary text (valid UTF-8 or not) at any level:
// every run ends in the one reply that the fixed texts below pick for it (empty, English, the
// filter, the examples, success or failure) written into the line, and changes nothing but what
// the pipeline's steps and the line's command set allow.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "commands/reply_pipeline.h"
#include "fuzz/byte_reader.h"
#include "fuzz/command_texts.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/game_snapshot.h"
#include "surface/virtual_keys.h"
#include "tests/support/test_game.h"

namespace klyuchik::fuzz {
namespace {

constexpr std::string_view kBothSets[] = {"Help",       "FAQ",        "Commands_List",
                                          "About",      "Form1_Hide", "Form1_Show",
                                          "Form4_Hide", "Form4_Show"};
constexpr std::string_view kMainOnly[] = {"Button1_Enabled", "Button1_Visible", "Button1_Smisl",
                                          "sss"};

bool Among(std::string_view text, std::span<const std::string_view> names) {
    return std::find(names.begin(), names.end(), text) != names.end();
}

bool IsCommand(CommandLine line, std::string_view text) {
    return Among(text, kBothSets) || (line == CommandLine::kMain && Among(text, kMainOnly));
}

// What a run may leave behind besides the reply, by the pipeline's steps and the command table.
GameSnapshot Allowed(GameSnapshot s, CommandLine line, const std::string& text) {
    if (text == "Exit")
        ++s.terminate_requests;
    if (line == CommandLine::kMain && text == "set_level 7")
        s.GameLevel = 7;
    if (line == CommandLine::kMain && text == "set_level 8") {
        s.GameLevel = 8;
        s.Image1.bounds.top = 0;
        s.Image1.visible = true;
        s.ReactionInterval = 20;
        s.ReactionEnabled = true;
    }
    if (!IsCommand(line, text))
        return s;
    if (text == "Button1_Enabled")
        s.Button1.enabled = !s.Button1.enabled;
    if (text == "Button1_Visible")
        s.Button1.visible = !s.Button1.visible;
    if (text == "Button1_Smisl") {
        s.Button1.text = "Теперь со смыслом";
        s.button1_click_attached = true;
    }
    if (text == "sss")
        s.Edit2.visible = false;
    if (text == "Form1_Hide")
        s.Form1.visible = false;
    if (text == "Form1_Show")
        s.Form1.visible = true;
    if (text == "Form4_Hide")
        s.Form4.visible = false;
    if (text == "Form4_Show")
        s.Form4.visible = true;
    return s;
}

constexpr std::string_view kEnglishTexts[] = {"чукча",
                                              "лох",
                                              "чурка",
                                              "Do you speak English?",
                                              "do you speak English?",
                                              "Do you speak English",
                                              "do you speak English"};
constexpr std::string_view kFilteredWholeTexts[] = {"Бля", "ХУЙ", "Хуй", "пиздец"};
constexpr std::string_view kFilteredTails[] = {"бля", "хуй", "ять"};

// The last three characters: a character begins at every byte that is not a UTF-8
// continuation byte.
std::string_view LastThreeCharacters(std::string_view text) {
    std::size_t start = text.size();
    for (int characters = 0; start > 0 && characters < 3;) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80)
            ++characters;
    }
    return text.substr(start);
}

// The reply a text earns, from the fixed texts alone.
std::string_view ExpectedReply(CommandLine line, std::string_view text) {
    if (text.empty())
        return kEmptyReply;
    if (Among(text, kEnglishTexts))
        return kEnglishReply;
    if (Among(text, kFilteredWholeTexts) || Among(LastThreeCharacters(text), kFilteredTails))
        return kFilterReply;
    if (text == "Omega" || text == "Alfa_Beta_Gamma")
        return kExampleReply;
    return IsCommand(line, text) ? kSuccessReply : kFailureReply;
}

bool ShowsAMessage(std::string_view text) {
    return text == "Help" || text == "FAQ" || text == "Commands_List" || text == "About";
}

Control& BoxOf(testing::TestGame& game, CommandLine line) {
    if (line == CommandLine::kMain)
        return game.windows.Edit2;
    return game.windows.Form4Edit1;
}

testing::ControlValues& BoxValues(testing::TestGame& game, CommandLine line) {
    if (line == CommandLine::kMain)
        return game.windows.Edit2.values;
    return game.windows.Form4Edit1.values;
}

// Enter in the line, as the player gives it: through the line's trigger.
void PressEnter(testing::TestGame& game, CommandLine line) {
    if (line == CommandLine::kMain) {
        char32_t key = U'\r';
        game.game.main_line.Edit2KeyPress(key);
    } else {
        std::uint16_t key = vk::kReturn;
        game.game.second_line.Edit1KeyDown(key, {});
    }
}

std::string_view ReplyIn(testing::TestGame& game, CommandLine line) {
    const std::string& written = BoxValues(game, line).text;
    for (std::string_view reply : kReplies) {
        if (written == reply)
            return reply;
    }
    Broken("the line holds one of the six replies", written);
}

}  // namespace
}  // namespace klyuchik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace klyuchik;
    using namespace klyuchik::fuzz;
    ByteReader input(data, size);
    const std::uint8_t setup = input.Byte();
    const std::int32_t level = setup % 11;
    const CommandLine line = (setup / 11) % 2 == 0 ? CommandLine::kMain : CommandLine::kSecond;
    const bool through_trigger = (setup / 22) % 2 == 1;
    // The second byte picks a meaningful text or says that the raw rest is the text.
    const std::uint8_t pick = input.Byte();
    std::string text =
        pick < std::size(kMeaningfulTexts) ? std::string(kMeaningfulTexts[pick]) : std::string();
    text += input.Rest();

    testing::TestGame game;
    game.Level() = level;
    // The second window must be on screen for its line to take Enter; the pipeline does not care.
    game.windows.Form4.values.visible = line == CommandLine::kSecond;
    const GameSnapshot before = Snapshot(game);
    const int changes_before = AllChanges(game);

    if (through_trigger) {
        BoxValues(game, line).text = text;
        const GameSnapshot typed = Snapshot(game);
        PressEnter(game, line);
        if (level <= 5) {
            Check(Snapshot(game) == typed, "below level 6 Enter changes nothing",
                  Differences(Snapshot(game), typed));
            return 0;
        }
    } else {
        game.game.pipeline.ReplyToCommandLine(line, text, BoxOf(game, line));
    }

    const std::string_view reply = ReplyIn(game, line);
    Check(reply == ExpectedReply(line, text), "the text gets the reply its fixed texts give",
          std::string(reply) + " for " + text);
    Check((reply == kEmptyReply) == text.empty(), "the empty reply answers the empty text");
    if (IsCommand(line, text))
        Check(reply == kSuccessReply, "a command of the line's set succeeds", text);
    else
        Check(reply != kSuccessReply, "only a command of the line's set succeeds", text);
    if (text == "Omega" || text == "Alfa_Beta_Gamma")
        Check(reply == kExampleReply, "the example names get the example reply");
    if (text == "Exit" || text == "set_level 7" || text == "set_level 8")
        Check(reply == kFailureReply, "no set knows Exit or the level commands");

    GameSnapshot expected = Allowed(before, line, text);
    GameSnapshot after = Snapshot(game);
    Check(after.messages.size() == before.messages.size() + (ShowsAMessage(text) ? 1 : 0),
          "a message box only for the four texts");
    if (ShowsAMessage(text))
        Check(after.messages.back().ends_with('\n'), "a message ends with a line feed");
    after.messages = expected.messages;
    (line == CommandLine::kMain ? expected.Edit2 : expected.Form4Edit1).text = std::string(reply);
    Check(after == expected, "only the listed effects", Differences(after, expected));
    if (expected == Allowed(before, line, "") && !IsCommand(line, text)) {
        // A text with no effect changes nothing but the line: not even a setter that puts
        // back what was there reaches the backend.
        const int reply_changes =
            before.Edit2.text == after.Edit2.text && before.Form4Edit1.text == after.Form4Edit1.text
                ? 0
                : 1;
        Check(AllChanges(game) == changes_before + reply_changes, "no change but the reply");
    }

    // Enter right after a reply evaluates the reply itself: none of them means anything.
    if (!through_trigger) {
        const std::string again = BoxValues(game, line).text;
        game.game.pipeline.ReplyToCommandLine(line, again, BoxOf(game, line));
        Check(BoxValues(game, line).text == kFailureReply, "a reply answered is not understood",
              again);
    }
    return 0;
}
