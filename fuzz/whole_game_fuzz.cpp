// Whole games: the input decodes into a stream of player and timer events driven against the
// in-memory windows, and after every event the game's standing rules are checked: the level
// stays within 0 to 10, the middle-button mark is NUL or "a", a steady tick changes nothing, the
// picture falls only while Reaction runs, and no handler throws but the key box's non-number
// error at level 4.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/not_a_number_error.h"
#include "common/text.h"
#include "fuzz/byte_reader.h"
#include "fuzz/command_texts.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/game_snapshot.h"
#include "shell/surface/virtual_keys.h"
#include "tests/support/test_game.h"

namespace klyuchik::fuzz {
namespace {

// Counted over the whole run, printed when the process ends.
struct EventCounter {
    unsigned long long events = 0;
    std::int32_t highest_level = 0;
    ~EventCounter() {
        std::fprintf(stderr, "whole_game: %llu events played, highest level %d\n", events,
                     highest_level);
    }
};
EventCounter counter;

constexpr std::uint16_t kKeys[] = {vk::Letter('L'), vk::Letter('C'), vk::kOem3,  vk::kScroll,
                                   vk::kUp,         vk::kDown,       vk::kReturn};
constexpr char32_t kCharacters[] = {U'\r', U'\b', U'0', U'5', U'9', U'v', U'e', U'l',     U'k',
                                    U'u',  U'r',  U' ', U'я', U'.', U',', U'😀', U'\u0301'};

enum Event : std::uint8_t {
    kMouseMove,
    kFormKeyDown,
    kKeyBoxKeyDown,
    kKeyBoxCharacter,
    kMainLineCharacter,
    kSecondLineKeyDown,
    kPictureClick,
    kButtonClick,
    kLevelClockTick,
    kReactionTick,
    kTimePasses,
    kMainLineCommand,
    kSecondLineCommand,
    kKeyBoxSubmission,
    kActivation,
    kKeyBoxMouseMove,
    kPlayerMovesWindow,
    kMenuExit,
    kMessageBoxWaits,
    kEventCount
};

class GamePlayer {
  public:
    explicit GamePlayer(ByteReader& input) : input_(input) {
        game_.application.while_message_open = [this](const std::string&) {
            // The box's modal loop goes on ticking while the player reads it.
            game_.clock.Advance(box_wait_);
        };
        game_.windows.Reaction.onTimer = [this] {
            Check(game_.windows.Reaction.Enabled(), "Reaction ticks only while it runs");
            const std::int32_t top = game_.windows.Image1.values.bounds.top;
            game_.game.picture.ReactionTimer();
            const std::int32_t now = game_.windows.Image1.values.bounds.top;
            Check(now == top + 10, "each tick of the fall moves the picture 10 px down");
            ++reaction_ticks_;
        };
    }

    void Play() {
        while (!input_.AtEnd()) {
            const auto event = static_cast<Event>(input_.Byte() % kEventCount);
            const std::int32_t top = game_.windows.Image1.values.bounds.top;
            const int ticks = reaction_ticks_;
            bool threw = false;
            try {
                Run(event);
            } catch (const NotANumberError&) {
                threw = true;
            }
            if (threw)
                Check(submitted_at_level4_,
                      "only a level-4 submission throws, and only that error");
            submitted_at_level4_ = false;
            ++counter.events;
            counter.highest_level = std::max(counter.highest_level, game_.Level());
            CheckStandingRules(top, ticks);
        }
    }

  private:
    std::uint16_t Key() {
        const std::uint8_t b = input_.Byte();
        return b < std::size(kKeys) * 4 ? kKeys[b % std::size(kKeys)] : b;
    }
    ShiftState Shift() {
        ShiftState shift;
        const std::uint8_t bits = input_.Byte();
        for (int member = ssShift; member <= ssDouble; ++member) {
            if (bits & (1u << member))
                shift.Add(static_cast<ShiftMember>(member));
        }
        return shift;
    }
    char32_t Character() {
        const std::uint8_t b = input_.Byte();
        if (b < std::size(kCharacters) * 8)
            return kCharacters[b % std::size(kCharacters)];
        return static_cast<char32_t>(b);
    }
    std::string Text() {
        const std::uint8_t b = input_.Byte();
        if (b < std::size(kMeaningfulTexts) * 4)
            return std::string(kMeaningfulTexts[b % std::size(kMeaningfulTexts)]);
        return input_.Bytes(input_.Byte() % 16);
    }

    // What the edit box does with a typed character after its handler has run: Backspace
    // deletes the last character, Enter and other control characters insert nothing.
    static void ApplyTyped(testing::MemoryControl& box, char32_t key) {
        std::string& text = box.values.text;
        if (key == U'\b') {
            while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
                text.pop_back();
            if (!text.empty())
                text.pop_back();
            return;
        }
        if (key < U' ')
            return;
        AppendUtf8(text, key);
    }

    void Run(Event event) {
        testing::MemoryWindows& w = game_.windows;
        Game& g = game_.game;
        switch (event) {
            case kMouseMove: {
                const ShiftState shift = Shift();
                const std::int32_t x = input_.Int16();
                g.gestures.FormMouseMove(shift, x, input_.Int16());
                break;
            }
            case kFormKeyDown: {
                std::uint16_t key = Key();
                g.gestures.FormKeyDown(key, Shift());
                break;
            }
            case kKeyBoxKeyDown: {
                std::uint16_t key = Key();
                submitted_at_level4_ = key == vk::kReturn && game_.Level() == 4;
                g.key_box.Edit1KeyDown(key, Shift());
                break;
            }
            case kKeyBoxCharacter: {
                char32_t key = Character();
                const char32_t typed = key;
                g.key_box.Edit1KeyPress(key);
                ApplyTyped(w.Edit1, typed);
                break;
            }
            case kMainLineCharacter: {
                char32_t key = Character();
                const char32_t typed = key;
                g.main_line.Edit2KeyPress(key);
                ApplyTyped(w.Edit2, typed);
                break;
            }
            case kSecondLineKeyDown: {
                std::uint16_t key = Key();
                g.second_line.Edit1KeyDown(key, Shift());
                break;
            }
            case kPictureClick:
                // Only a picture on screen can be clicked.
                if (w.Image1.values.visible)
                    g.picture.Image1Click();
                break;
            case kButtonClick:
                if (w.Button1.values.visible && w.Button1.values.enabled)
                    g.commands.Button1OnClick();
                break;
            case kLevelClockTick:
                SteadyTicks();
                break;
            case kReactionTick:
                if (w.Reaction.Enabled())
                    w.Reaction.onTimer();
                break;
            case kTimePasses:
                game_.clock.Advance(input_.Byte() * 4);
                break;
            case kMainLineCommand: {
                w.Edit2.values.text = Text();
                char32_t key = U'\r';
                g.main_line.Edit2KeyPress(key);
                break;
            }
            case kSecondLineCommand: {
                w.Form4Edit1.values.text = Text();
                std::uint16_t key = vk::kReturn;
                g.second_line.Edit1KeyDown(key, {});
                break;
            }
            case kKeyBoxSubmission: {
                w.Edit1.values.text = Text();
                std::uint16_t key = vk::kReturn;
                const bool at_level4 = game_.Level() == 4;
                try {
                    g.key_box.Edit1KeyDown(key, {});
                } catch (const NotANumberError&) {
                    Check(at_level4, "only a level-4 submission throws");
                }
                // The error box has come and gone; the Enter's character follows its key-down.
                char32_t character = U'\r';
                g.key_box.Edit1KeyPress(character);
                break;
            }
            case kActivation:
                game_.Activate();
                break;
            case kKeyBoxMouseMove:
                g.key_box.Edit1MouseMove({}, input_.Int16(), input_.Int16());
                break;
            case kPlayerMovesWindow: {
                // The player drags or resizes the window: the live bounds change behind the
                // game's back.
                Bounds& bounds = w.Form1.values.bounds;
                bounds.left += input_.Int16() % 200;
                bounds.height = std::max(30, bounds.height + input_.Int16() % 200);
                break;
            }
            case kMenuExit:
                g.application_events.N2Click();
                break;
            case kMessageBoxWaits:
                box_wait_ = input_.Byte() * 8;
                break;
            case kEventCount:
                break;
        }
    }

    // A tick of the level clock, then another: the second one finds the look it wants already
    // there (except at level 7, whose tremor draws a new place on every tick).
    void SteadyTicks() {
        if (!game_.windows.Timer1.Enabled())
            return;
        game_.Tick();
        if (game_.Level() == 7 || !game_.windows.Timer1.Enabled())
            return;
        const int changes = game_.windows.Form1Changes();
        const GameSnapshot look = Snapshot(game_);
        game_.Tick();
        Check(game_.windows.Form1Changes() == changes, "a steady tick makes no real change",
              Differences(Snapshot(game_), look));
    }

    void CheckStandingRules(std::int32_t top_before, int reaction_ticks_before) {
        const GameState& state = game_.game.State();
        Check(state.GameLevel >= 0 && state.GameLevel <= 10, "GameLevel stays within 0 to 10");
        Check(state.MiddleButtonMark == '\0' || state.MiddleButtonMark == 'a',
              "MiddleButtonMark is NUL or a");
        const testing::MemoryWindows& w = game_.windows;
        Check(w.Image1.values.visible == w.Reaction.Enabled(),
              "the picture is on screen exactly while it falls");
        const std::int32_t top = w.Image1.values.bounds.top;
        if (reaction_ticks_ == reaction_ticks_before)
            Check(top == top_before || top == 0, "the picture falls only while Reaction runs");
    }

    ByteReader& input_;
    testing::TestGame game_;
    std::int32_t box_wait_ = 0;
    int reaction_ticks_ = 0;
    bool submitted_at_level4_ = false;
};

}  // namespace
}  // namespace klyuchik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    klyuchik::fuzz::ByteReader input(data, size);
    klyuchik::fuzz::GamePlayer(input).Play();
    return 0;
}
