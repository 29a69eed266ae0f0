// Whole games: the input decodes into a stream of player and timer events driven against the
// in-memory windows. An oracle that knows the rules only from the tables of game_rules.h is told
// of every event and every timer tick, and after each the game must agree with it: the level and
// the middle-button mark, the fall (on screen, top, interval), whether the level clock runs, the
// look each tick gives the main window, the immediate effects of the chord, the arrows, the word
// key and the key box's filter and hint, and the one error (a level-4 text that is no number).
// Besides, a steady tick changes nothing and the picture moves only with Reaction's ticks.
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
#include "fuzz/rule_oracle.h"
#include "surface/virtual_keys.h"
#include "tests/support/test_game.h"

namespace klyuchik::fuzz {
namespace {

// Counted over the whole run, printed when the process ends.
struct EventCounter {
    unsigned long long events = 0;
    std::int32_t highest_level = 0;
    // The one counter is a static object, so this runs at normal exit and sums up the inputs
    // played by the process.
    ~EventCounter() {
        std::fprintf(stderr, "whole_game: %llu events played, highest level %d\n", events,
                     highest_level);
    }
};
EventCounter counter;

constexpr std::uint16_t kKeys[] = {vk::Letter('L'), vk::Letter('C'), vk::kOem3,  vk::kScroll,
                                   vk::kUp,         vk::kDown,       vk::kReturn};
// Character() picks from this table with about half of the byte values. Beside digits, letters and
// control keys it holds characters of two and four UTF-8 bytes and a combining mark, which
// exercise the byte-wise deletion in ApplyTyped.
constexpr char32_t kCharacters[] = {U'\r', U'\b', U'0', U'5', U'9', U'v', U'e', U'l',     U'k',
                                    U'u',  U'r',  U' ', U'я', U'.', U',', U'😀', U'\u0301'};

// Saved inputs refer to events by number, so reordering or adding enumerators changes what an
// existing input plays.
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
// Indexed by Event, so both lists must keep the same order. A name left out at the end would be a
// null pointer, from which CheckAgainstOracle could not make its string_view.
constexpr const char* kEventNames[kEventCount] = {"a mouse move",
                                                  "a key-down on the main window",
                                                  "a key-down in the key box",
                                                  "a typed character in the key box",
                                                  "a typed character in the main line",
                                                  "a key-down in the second line",
                                                  "a click on the picture",
                                                  "a click on Button1",
                                                  "ticks of the level clock",
                                                  "a tick of Reaction",
                                                  "time passing",
                                                  "a main-line command",
                                                  "a second-line command",
                                                  "a key-box submission",
                                                  "an activation",
                                                  "a move over the key box",
                                                  "the player moving the window",
                                                  "the menu item Exit",
                                                  "a message box's wait"};

// Plays one input as one game, with the oracle beside it. For a player event that the rules know,
// Run tells the oracle first and then calls the game's handler; for a timer tick, the callbacks
// set in the constructor run the game first, then the oracle, and compare at once. Telling the
// oracle first matters because a handler may rewrite the text it reads, throw, or open a message
// box during which ticks arrive. The callbacks hold `this`, so a player must stay where it was
// constructed.
class GamePlayer {
  public:
    explicit GamePlayer(ByteReader& input) : input_(input) {
        game_.application.while_message_open = [this](const std::string&) {
            // The box's modal loop goes on ticking while the player reads it.
            game_.clock.Advance(box_wait_);
        };
        // Ticks from the clock and those called directly by Run both pass through here, so each is
        // mirrored in the oracle and checked, even one in the middle of another handler.
        game_.windows.Reaction.onTimer = [this] {
            Check(game_.windows.Reaction.Enabled(), "Reaction ticks only while it runs");
            const std::int32_t top = game_.windows.Image1.values.bounds.top;
            game_.game.picture.ReactionTimer();
            oracle_.ReactionTick();
            const std::int32_t now = game_.windows.Image1.values.bounds.top;
            // This holds for the tick that ends the fall too: a miss must leave the picture where
            // the last step put it.
            Check(now == top + 10, "each tick of the fall moves the picture 10 px down");
            ++reaction_ticks_;
            CheckAgainstOracle("a tick of Reaction");
        };
        // The look is checked here and not after each event, because a level's look arrives with
        // the tick and may lag behind a level just reached.
        game_.windows.Timer1.onTimer = [this] {
            game_.game.staging.Timer1Timer();
            oracle_.LevelClockTick();
            CheckAgainstOracle("a tick of the level clock");
            CheckLook();
        };
    }

    void Play() {
        while (!input_.AtEnd()) {
            // The remainder maps any byte to an event: with 19 events, byte 33 gives 14, an
            // activation.
            const auto event = static_cast<Event>(input_.Byte() % kEventCount);
            // The picture's top and the tick count from before the event let CheckStandingRules
            // tell a fall from a jump.
            const std::int32_t top = game_.windows.Image1.values.bounds.top;
            const int ticks = reaction_ticks_;
            bool threw = false;
            // KeyBoxEnter sets this again if the event submits a text that must fail; without the
            // reset an earlier expectation would carry over.
            must_throw_ = false;
            try {
                // Other exception types are not caught here and so end the run as a failure.
                Run(event);
            } catch (const NotANumberError&) {
                threw = true;
            }
            Check(threw == must_throw_, "exactly a level-4 text that is no number throws",
                  threw ? "it threw" : "it did not throw");
            ++counter.events;
            counter.highest_level = std::max(counter.highest_level, game_.Level());
            CheckStandingRules(top, ticks);
            CheckAgainstOracle(kEventNames[event]);
        }
    }

  private:
    std::uint16_t Key() {
        const std::uint8_t b = input_.Byte();
        // Bytes 0 to 27 pick one of the seven listed keys, four bytes to each: 9 gives index 2,
        // kOem3. From 28 on the byte itself is the key code.
        return b < std::size(kKeys) * 4 ? kKeys[b % std::size(kKeys)] : b;
    }
    ShiftState Shift() {
        ShiftState shift;
        const std::uint8_t bits = input_.Byte();
        for (int member = ssShift; member <= ssDouble; ++member) {
            // Each member has its own bit in the byte, so one byte can hold down several modifiers
            // and buttons together.
            if (bits & (1u << member))
                shift.Add(static_cast<ShiftMember>(member));
        }
        return shift;
    }
    // A coordinate of a move. The top of the 16-bit range stands for the moves' thresholds and
    // the pixels beside them, which random values would hardly ever meet.
    std::int32_t Coordinate() {
        constexpr std::int32_t kThresholds[] = {-100, -200, 800, 600};
        constexpr std::int32_t kNearThresholds = 0x7F00;
        const std::int16_t value = input_.Int16();
        if (value < kNearThresholds)
            return value;
        // The remainder by 4 picks the threshold and the quotient an offset of -1, 0 or 1. So
        // 0x7F02 gives 799, 0x7F06 gives 800 and 0x7F0A gives 801, the three pixels around the
        // limit 800.
        const int pick = value - kNearThresholds;
        return kThresholds[pick % std::size(kThresholds)] + (pick / 4) % 3 - 1;
    }
    char32_t Character() {
        const std::uint8_t b = input_.Byte();
        // The 17 characters take bytes 0 to 135, eight bytes each: 18 gives index 1, Backspace.
        // Bytes from 136 on stand for the code points U+0088 to U+00FF.
        if (b < std::size(kCharacters) * 8)
            return kCharacters[b % std::size(kCharacters)];
        return static_cast<char32_t>(b);
    }
    std::string Text() {
        const std::uint8_t b = input_.Byte();
        if (b < std::size(kMeaningfulTexts) * 4)
            return std::string(kMeaningfulTexts[b % std::size(kMeaningfulTexts)]);
        // The first byte is used up by the choice; a second one gives the length, 0 to 15, of a
        // raw text that may be empty or not valid UTF-8.
        return input_.Bytes(input_.Byte() % 16);
    }

    // What the edit box does with a typed character after its handler has run: Backspace
    // deletes the last character, Enter and other control characters insert nothing.
    static void ApplyTyped(testing::MemoryControl& box, char32_t key) {
        std::string& text = box.values.text;
        if (key == U'\b') {
            // Takes the continuation bytes off first, then the lead byte below: "я" is D1 8F, so
            // 8F goes here and D1 after the loop. A text of nothing but continuation bytes is
            // emptied here, hence the second test for empty.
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

    // Enter in the key box: what the oracle expects of the box's text, then the handler.
    void KeyBoxEnter(std::uint16_t key, ShiftState shift) {
        // Read before the oracle hears of the Enter, which may move its level; the check below
        // needs the level the submission started from.
        const std::int32_t level = oracle_.expected().level;
        // Other keys still reach the handler, but the oracle is not told of them, so a level
        // change they caused would show up as a disagreement.
        if (key == vk::kReturn)
            must_throw_ = oracle_.KeyBoxEnter(game_.windows.Edit1.values.text,
                                              static_cast<std::uint32_t>(game_.utc.milliseconds));
        // When this throws, the check below is skipped and must_throw_ is left set for the caller
        // to compare.
        game_.game.key_box.Edit1KeyDown(key, shift);
        if (level == 3 && game_.Level() == 4) {
            const Bounds& bounds = game_.windows.Form1.values.bounds;
            Check(bounds.top == kWordKeyTop && bounds.left == kWordKeyLeft,
                  "the word key moves the main window to its place");
        }
    }

    // Each case decodes its arguments, tells the oracle if the rules know the event, and calls the
    // handler. Events the oracle is not told of are checked as well: Play compares both sides
    // afterwards, so such an event must leave the level, the mark and the fall as they were.
    void Run(Event event) {
        testing::MemoryWindows& w = game_.windows;
        Game& g = game_.game;
        switch (event) {
            case kMouseMove: {
                // Each read moves the input on, and C++ leaves the order in which arguments are
                // evaluated open. Reading in separate statements makes an input decode the same
                // with any compiler.
                const ShiftState shift = Shift();
                const std::int32_t x = Coordinate();
                const std::int32_t y = Coordinate();
                oracle_.MouseMove(shift, x, y);
                g.gestures.FormMouseMove(shift, x, y);
                break;
            }
            case kFormKeyDown: {
                std::uint16_t key = Key();
                const ShiftState shift = Shift();
                oracle_.FormKey(key, shift);
                g.gestures.FormKeyDown(key, shift);
                CheckFormKeyEffects(key, shift);
                break;
            }
            case kKeyBoxKeyDown: {
                const std::uint16_t key = Key();
                KeyBoxEnter(key, Shift());
                break;
            }
            case kKeyBoxCharacter: {
                char32_t key = Character();
                // The checks and the box work on this copy, so they do not depend on what the
                // handler leaves in `key`.
                const char32_t typed = key;
                const std::string before = w.Edit1.values.text;
                // Enter and Backspace count as non-digits here too, since both lie below '0'.
                const bool filtered = game_.Level() == 4 && (typed < U'0' || typed > U'9');
                g.key_box.Edit1KeyPress(key);
                Check(w.Edit1.values.text == (filtered ? std::string() : before),
                      filtered ? "at level 4 a typed non-digit empties the key box"
                               : "a typed character leaves the key box to the box");
                // The character goes in after the filter has run: typing "v" over "12" at level 4
                // empties the box and leaves "v" in it.
                ApplyTyped(w.Edit1, typed);
                break;
            }
            case kMainLineCharacter: {
                char32_t key = Character();
                const char32_t typed = key;
                // The oracle must get the line's text before the handler runs, because a reply is
                // written into the same box.
                if (typed == U'\r')
                    oracle_.MainLineEnter(w.Edit2.values.text);
                g.main_line.Edit2KeyPress(key);
                ApplyTyped(w.Edit2, typed);
                break;
            }
            case kSecondLineKeyDown: {
                std::uint16_t key = Key();
                // No rule is tied to the second line, so the comparison after this event shows
                // that it moves no level.
                g.second_line.Edit1KeyDown(key, Shift());
                break;
            }
            case kPictureClick:
                // Only a picture on screen can be clicked.
                if (w.Image1.values.visible) {
                    oracle_.PictureClick();
                    g.picture.Image1Click();
                }
                break;
            case kButtonClick:
                // A hidden or disabled button takes no click from a player, so the handler is not
                // called for one.
                if (w.Button1.values.visible && w.Button1.values.enabled)
                    g.commands.Button1OnClick();
                break;
            case kLevelClockTick:
                SteadyTicks();
                break;
            case kReactionTick:
                // Gives a tick without any time passing. A stopped timer is left out, since the
                // callback insists that Reaction is running.
                if (w.Reaction.Enabled())
                    w.Reaction.onTimer();
                break;
            case kTimePasses: {
                // From 0 to 1020 ms. The time of day wraps at midnight: 86,399,900 plus 400
                // becomes 300.
                const int milliseconds = input_.Byte() * 4;
                // The time of day moves on with the clock: each submission draws another code.
                game_.utc.milliseconds = (game_.utc.milliseconds + milliseconds) % 86'400'000;
                game_.clock.Advance(milliseconds);
                break;
            }
            case kMainLineCommand: {
                // Puts a whole text in and submits it in one event; typed characters alone would
                // seldom add up to a command.
                w.Edit2.values.text = Text();
                oracle_.MainLineEnter(w.Edit2.values.text);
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
                bool threw = false;
                // The error is caught here and not in Play because the Enter's character must
                // still reach the box after it.
                try {
                    KeyBoxEnter(vk::kReturn, {});
                } catch (const NotANumberError&) {
                    threw = true;
                }
                Check(threw == must_throw_, "exactly a level-4 text that is no number throws",
                      w.Edit1.values.text);
                // The error has been accounted for here; left set, the flag would make Play expect
                // a second one from the same event.
                must_throw_ = false;
                // The error box has come and gone; the Enter's character follows its key-down.
                char32_t character = U'\r';
                // At level 4 this Enter is a non-digit to the filter, so the box is emptied after
                // a submission that stays at that level.
                g.key_box.Edit1KeyPress(character);
                break;
            }
            case kActivation:
                // Activation starts the level clock whatever the level, even after level 10 has
                // stopped it.
                oracle_.Activation();
                game_.Activate();
                break;
            case kKeyBoxMouseMove: {
                const std::string hint_before = w.StatusPanel1.text;
                const std::int32_t x = input_.Int16();
                g.key_box.Edit1MouseMove({}, x, input_.Int16());
                Check(w.StatusPanel1.text ==
                          (game_.Level() == 4 ? std::string(kKeyBoxHint) : hint_before),
                      "a move over the key box gives the hint at level 4 and only there");
                break;
            }
            case kPlayerMovesWindow: {
                // The player drags or resizes the window: the live bounds change behind the
                // game's back.
                Bounds& bounds = w.Form1.values.bounds;
                // The remainder keeps its sign, so the window moves by -199 to 199 pixels. The
                // height changes likewise but stays at 30 or more: 100 with -150 gives 30.
                bounds.left += input_.Int16() % 200;
                bounds.height = std::max(30, bounds.height + input_.Int16() % 200);
                break;
            }
            case kMenuExit:
                // The game goes on with the next event afterwards, so the handlers must keep to
                // the rules after an exit request too.
                g.application_events.N2Click();
                break;
            case kMessageBoxWaits:
                // Up to 2040 ms, kept for later message boxes until the next such event. Before
                // the first one the wait is 0.
                box_wait_ = input_.Byte() * 8;
                break;
            // The remainder taken in Play cannot give this value; the case only makes the switch
            // name each enumerator.
            case kEventCount:
                break;
        }
    }

    // A tick of the level clock, then another: the second one finds the look it wants already
    // there (except at level 7, whose tremor draws a new place on every tick).
    void SteadyTicks() {
        if (!game_.windows.Timer1.Enabled())
            return;
        game_.windows.Timer1.onTimer();
        // The clock is asked again because the first tick may have stopped it, as at level 10.
        if (game_.Level() == 7 || !game_.windows.Timer1.Enabled())
            return;
        // The count of changes decides, not the snapshot: a tick that changed something and put it
        // back would leave equal snapshots. The snapshot serves to name the differences in the
        // report.
        const int changes = game_.windows.Form1Changes();
        const GameSnapshot look = Snapshot(game_);
        game_.windows.Timer1.onTimer();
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
        // Without a tick during the event the top may stay or become 0, where a new fall starts.
        // With ticks, the Reaction callback has already checked each step.
        if (reaction_ticks_ == reaction_ticks_before)
            Check(top == top_before || top == 0, "the picture falls only while Reaction runs");
    }

    // The chord, Down and Up act at once, without waiting for a tick.
    void CheckFormKeyEffects(std::uint16_t key, ShiftState shift) {
        const testing::MemoryWindows& w = game_.windows;
        // Has() asks for Shift and Alt alone, so further modifiers held with them do not exempt
        // the chord from this check.
        if (key == vk::Letter('C') && shift.Has(ssShift) && shift.Has(ssAlt)) {
            Check(w.Edit2.values.visible && w.Form1.border_style == BorderStyle::bsSizeable &&
                      w.Form1.values.cursor == Cursor::crArrow,
                  "the chord shows the main line, a sizeable frame and the arrow at once");
        }
        if (key == vk::kDown)
            Check(!w.Edit2.values.visible, "Down hides the main line at any level");
        // The level is read after the handler has run, so it is the level the key left behind.
        if (key == vk::kUp && game_.Level() >= 6)
            Check(w.Edit2.values.visible, "Up shows the main line from level 6 on");
    }

    void CheckAgainstOracle(std::string_view after) {
        const RuleOracle::Expected& e = oracle_.expected();
        const GameState& state = game_.game.State();
        const testing::MemoryWindows& w = game_.windows;
        std::string detail = "after " + std::string(after) + ": the game has level " +
                             std::to_string(state.GameLevel) + ", the rules say " +
                             std::to_string(e.level) + " (row " +
                             std::to_string(oracle_.last_row()) + " moved it last)";
        Check(state.GameLevel == e.level, "the level follows the table of transitions", detail);
        Check(state.MiddleButtonMark == e.mark, "the middle-button mark follows its rule", detail);
        Check(w.Image1.values.visible == e.falling && w.Reaction.Enabled() == e.falling,
              "the picture falls exactly when the rules started a fall not yet ended", detail);
        // Compared even when nothing falls: a picture that was clicked or missed must keep its
        // last top until a new fall resets it to 0.
        Check(w.Image1.values.bounds.top == e.top, "the picture stands where the fall put it",
              detail);
        // The oracle keeps the interval of the last fall, which says nothing about a timer that is
        // stopped.
        if (e.falling)
            Check(w.Reaction.Interval() == e.fall_ms, "the fall steps at its level's interval",
                  detail);
        Check(w.Timer1.Enabled() == e.level_clock,
              "the level clock runs from an activation until a tick at level 10", detail);
    }

    // The look one tick of the level clock gives the main window at the current level.
    void CheckLook() {
        const testing::MemoryWindows& w = game_.windows;
        const std::int32_t level = game_.Level();
        Check(w.N11.caption == std::to_string(level), "N11 shows the level after each tick");
        // Here the level is the index, so the table must list the levels in order from 0. The
        // Timer1 callback calls CheckAgainstOracle first, which has by then matched the level with
        // the rules.
        const LevelLook& look = kLevelLooks[level];
        const std::string at = "level " + std::to_string(level);
        const Bounds& form = w.Form1.values.bounds;
        // A table cell without a value means that the level's tick does not settle that property,
        // so whatever earlier levels, commands or the player left there is accepted.
        auto expect = [&](const auto& wanted, const auto& actual, std::string_view what) {
            if (wanted)
                Check(*wanted == actual, what, at);
        };
        expect(look.style, w.Form1.border_style, "the tick gives the level's frame");
        expect(look.cursor, w.Form1.values.cursor, "the tick gives the level's pointer");
        expect(look.width, form.width, "the tick gives the level's width");
        expect(look.height, form.height, "the tick gives the level's height");
        expect(look.caption, std::string_view(w.Form1.values.text),
               "the tick gives the level's title");
        expect(look.edit1, w.Edit1.values.visible, "the tick shows or hides the key box");
        expect(look.button1, w.Button1.values.visible, "the tick shows or hides Button1");
        expect(look.status_bar, w.StatusBar1.values.visible,
               "the tick shows or hides the status bar");
        expect(look.label1, w.Label1.values.visible, "the tick shows or hides Label1");
        expect(look.edit2, w.Edit2.values.visible, "the tick shows or hides the main line");
        expect(look.n1, w.N1.visible, "the tick shows or hides the menu N1");
        expect(look.n3, w.N3.visible, "the tick shows or hides the menu N3");
        expect(look.timer1, w.Timer1.Enabled(), "the tick switches the level clock");
        expect(look.edit2_width, w.Edit2.values.bounds.width, "the tick widens the main line");
        expect(look.label1_caption, std::string_view(w.Label1.values.text),
               "the tick gives Label1 its caption");
        // Measured from the live height, which the player may have changed: with a height of 600
        // and a cell of 75 the line's top must be 525.
        if (look.edit2_above_bottom)
            Check(w.Edit2.values.bounds.top == form.height - *look.edit2_above_bottom,
                  "the main line stands at the window's height less 75", at);
        if (look.trembles) {
            // The upper ends are excluded, so an offset from 0 to kTremorSpan - 1 is accepted in
            // each direction.
            Check(form.top >= kTremorTop && form.top < kTremorTop + kTremorSpan &&
                      form.left >= kTremorLeft && form.left < kTremorLeft + kTremorSpan,
                  "the level-7 tremor keeps the window in its square", at);
        }
    }

    // Held by reference, so the reader must outlive the player.
    ByteReader& input_;
    testing::TestGame game_;
    RuleOracle oracle_;
    std::int32_t box_wait_ = 0;
    int reaction_ticks_ = 0;
    bool must_throw_ = false;
};

}  // namespace
}  // namespace klyuchik::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    klyuchik::fuzz::ByteReader input(data, size);
    // A new game and oracle for each input keep the inputs independent of one another; just the
    // event counter carries over.
    klyuchik::fuzz::GamePlayer(input).Play();
    return 0;
}
