#include "frame/frame_model.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace klyuchik {
namespace {

constexpr FrameEdges kFixed{1, 20, 1, 1};
constexpr FrameEdges kSizeable{1, 20, 1, 5};

std::array<FrameEdges, 6> Expected() {
    std::array<FrameEdges, 6> expected{};
    for (BorderStyle style :
         {BorderStyle::bsSingle, BorderStyle::bsDialog, BorderStyle::bsToolWindow}) {
        expected[static_cast<std::size_t>(style)] = kFixed;
    }
    for (BorderStyle style : {BorderStyle::bsSizeable, BorderStyle::bsSizeToolWin})
        expected[static_cast<std::size_t>(style)] = kSizeable;
    return expected;
}

// A window shown and settled at `outer`.
FrameModel ShownAt(const Bounds& outer) {
    FrameModel model(BorderStyle::bsSizeable, Expected(), {0, 0, 100, 100});
    model.StartMapping(outer);
    model.FinishMapping(outer);
    return model;
}

// One thing that happens to the window, at a time on the virtual clock: the program moves it
// (a request of the given sequence), the window system reports it (in an event made after that
// request), or only the clock goes on.
struct Step {
    enum Kind { kProgram, kReport, kClock } kind;
    Bounds outer;
    std::uint64_t sequence;
    std::int64_t at_ms;
};

Step Program(Bounds outer, std::uint64_t sequence, std::int64_t at_ms) {
    return {Step::kProgram, outer, sequence, at_ms};
}
Step Report(Bounds outer, std::uint64_t sequence, std::int64_t at_ms) {
    return {Step::kReport, outer, sequence, at_ms};
}
Step Clock(std::int64_t at_ms) {
    return {Step::kClock, {}, 0, at_ms};
}

struct OrderCase {
    std::string name;
    std::vector<Step> steps;
    Bounds outer;  // what the game reads after the steps
    bool moves_in_flight;
};

class FrameModelOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(FrameModelOrderTest, TheGameReadsWhatTheOrderOfRequestsAndReportsSays) {
    FrameModel model = ShownAt({100, 100, 400, 400});
    for (const Step& step : GetParam().steps) {
        switch (step.kind) {
            case Step::kProgram:
                model.ProgramPlaces(step.outer, step.sequence, step.at_ms);
                break;
            case Step::kReport:
                model.Reported(step.outer, step.sequence, step.at_ms);
                break;
            case Step::kClock:
                model.Expire(step.at_ms);
                break;
        }
    }
    EXPECT_EQ(model.Outer(), GetParam().outer);
    EXPECT_EQ(model.MovesInFlight(), GetParam().moves_in_flight);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameModelOrderTest,
    ::testing::Values(
        OrderCase{"AReportMadeBeforeTheMoveChangesNothingTheMoveSet",
                  {Program({100, 130, 400, 400}, 10, 0), Report({100, 100, 400, 400}, 9, 2)},
                  {100, 130, 400, 400},
                  true},
        OrderCase{"TheReportAnsweringTheMoveEndsIt",
                  {Program({100, 130, 400, 400}, 10, 0), Report({100, 100, 400, 400}, 9, 2),
                   Report({100, 130, 400, 400}, 11, 4)},
                  {100, 130, 400, 400},
                  false},
        OrderCase{"AReportAnsweringAnOlderMoveChangesNothingTheNewerOneSet",
                  {Program({100, 110, 400, 400}, 10, 0), Program({100, 120, 400, 400}, 20, 50),
                   Report({100, 110, 400, 400}, 25, 52)},
                  {100, 120, 400, 400},
                  true},
        OrderCase{"AnOlderMoveAnsweredWithTheNewersValueIsTheOlderOnesAnswer",
                  {Program({100, 110, 400, 400}, 10, 0), Program({100, 120, 400, 400}, 20, 50),
                   Program({100, 110, 400, 400}, 30, 100), Report({100, 110, 400, 400}, 31, 102),
                   Report({100, 120, 400, 400}, 32, 103)},
                  {100, 110, 400, 400},
                  true},
        OrderCase{"AMoveNotAskedForIsTakenAtOnce",
                  {Program({100, 130, 400, 400}, 10, 0), Report({100, 130, 400, 400}, 11, 2),
                   Report({160, 140, 400, 400}, 11, 3)},
                  {160, 140, 400, 400},
                  false},
        OrderCase{"AManagersResizeDuringTheTremorIsTakenAtOnceAndTheTremorGoesOn",
                  {Program({100, 104, 400, 400}, 10, 0), Report({100, 100, 400, 520}, 10, 10)},
                  {100, 104, 400, 520},
                  true},
        OrderCase{"AResizeReportedBeforeTheTremorsMoveIsTakenToo",
                  {Program({100, 104, 400, 400}, 10, 0), Report({100, 100, 400, 520}, 9, 10),
                   Report({100, 104, 400, 520}, 12, 12)},
                  {100, 104, 400, 520},
                  false},
        OrderCase{"AMoveTheManagerNeverAnswersIsGivenUpAtTheFallback",
                  {Program({100, -40, 400, 400}, 10, 0), Report({100, 0, 400, 400}, 11, 3),
                   Clock(FrameModel::kUnansweredMoveFallbackMs - 1)},
                  {100, -40, 400, 400},
                  true},
        OrderCase{"AfterTheFallbackTheManagersPlaceStands",
                  {Program({100, -40, 400, 400}, 10, 0), Report({100, 0, 400, 400}, 11, 3),
                   Clock(FrameModel::kUnansweredMoveFallbackMs)},
                  {100, 0, 400, 400},
                  false},
        // KWin frames a rebuilt window and reports its place before the toolkit has taken the
        // report in: the program, going by the place before, moves it to where it stands
        // already, and KWin sends nothing for that move.
        OrderCase{
            .name = "AMoveToWhereAnEarlierReportPutTheWindowIsAnsweredByThatReport",
            .steps = {Program({100, 130, 400, 420}, 20, 0), Report({100, 130, 400, 420}, 15, 1)},
            .outer = {100, 130, 400, 420},
            .moves_in_flight = false},
        OrderCase{
            .name = "APlayersResizeAfterAMoveTheManagerHadNothingToDoForIsTakenAtOnce",
            .steps = {Program({100, 130, 400, 420}, 20, 0), Report({100, 130, 400, 420}, 15, 1),
                      Report({100, 130, 400, 360}, 25, 100)},
            .outer = {100, 130, 400, 360},
            .moves_in_flight = false},
        OrderCase{
            .name = "AnEarlierReportOfTheLatestMovesPlaceEndsNothingWhileAnOlderMoveIsOnItsWay",
            .steps = {Program({100, 104, 400, 400}, 10, 0), Program({100, 100, 400, 400}, 20, 50),
                      Report({100, 100, 400, 400}, 9, 52)},
            .outer = {100, 100, 400, 400},
            .moves_in_flight = true},
        OrderCase{"AMoveToWhereTheWindowIsAlreadyAsksNothing",
                  {Program({100, 100, 400, 400}, 10, 0)},
                  {100, 100, 400, 400},
                  false}),
    [](const ::testing::TestParamInfo<OrderCase>& p) { return p.param.name; });

// The tremor: each tick moves the window by what it reads, as level 7 does, while the player
// resizes it once; the size the player gave stays, and each move starts from the last one.
TEST(FrameModelTest, ThePlayersResizeSurvivesATremorThatReadsItsBoundsEachTick) {
    FrameModel model = ShownAt({200, 100, 400, 400});
    std::uint64_t sequence = 100;
    std::int64_t now = 0;
    for (int tick = 0; tick < 6; ++tick) {
        Bounds outer = model.Outer();
        outer.top = 100 + tick % 3;
        model.ProgramPlaces(outer, ++sequence, now);
        // The manager answers the move two ticks late, with the place that move asked for.
        if (tick == 2)
            model.Reported({200, 100, 400, 300}, sequence, now + 1);  // the player's resize
        if (tick >= 2)
            model.Reported({200, 100 + (tick - 2) % 3, 400, 300}, sequence, now + 2);
        now += 50;
        EXPECT_EQ(model.Outer().height, tick < 2 ? 400 : 300) << "tick " << tick;
        EXPECT_EQ(model.Outer().top, 100 + tick % 3) << "tick " << tick;
    }
}

// KWin frames a style only once the window is mapped: the first placement went by the margins
// expected, and the correction moves the corner and changes the size. KWin applies new size
// hints at once where the window stands, so the corner is asked for first and the size once
// KWin has moved it; the game reads the corrected rectangle all along.
struct CornerFirstStep {
    enum Kind { kReport, kTold, kClock } kind;
    Bounds outer;
    std::uint64_t sequence;
    std::int64_t at_ms;
    std::optional<Bounds> size_due;  // what TakeSizeDue gives after the step
};

struct CornerFirstCase {
    std::string name;
    std::vector<CornerFirstStep> steps;
};

class FrameModelCornerFirstTest : public ::testing::TestWithParam<CornerFirstCase> {};

constexpr Bounds kCorrected{606, 419, 400, 400};

TEST_P(FrameModelCornerFirstTest, TheSizeIsAskedForOnceTheManagerHasMovedTheCorner) {
    // Mapped by the margins expected: the client's corner one pixel right, and 21 up too far.
    FrameModel model = ShownAt({607, 398, 398, 420});
    model.ProgramPlacesCornerFirst(kCorrected, 100, 0);
    EXPECT_EQ(model.Outer(), kCorrected);
    for (const CornerFirstStep& step : GetParam().steps) {
        switch (step.kind) {
            case CornerFirstStep::kReport:
                model.Reported(step.outer, step.sequence, step.at_ms);
                break;
            case CornerFirstStep::kTold:
                model.CornerReported(step.outer, step.sequence);
                break;
            case CornerFirstStep::kClock:
                model.Expire(step.at_ms);
                break;
        }
        EXPECT_EQ(model.TakeSizeDue(), step.size_due)
            << "after the step at " << step.at_ms << " ms";
        EXPECT_EQ(model.Outer(), step.kind == CornerFirstStep::kClock && !model.MovesInFlight()
                                     ? step.outer
                                     : kCorrected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameModelCornerFirstTest,
    ::testing::Values(
        CornerFirstCase{"TheReportOfTheMovedCornerMakesTheSizeDue",
                        {{.kind = CornerFirstStep::kReport,
                          .outer = {606, 419, 398, 420},
                          .sequence = 102,
                          .at_ms = 3,
                          .size_due = kCorrected}}},
        // KWin's notices in between: the old corner again, made after the request but before
        // KWin had taken it, and a report made before the request.
        CornerFirstCase{"ReportsOfTheOldCornerOrMadeBeforeTheRequestLeaveTheSizeHeld",
                        {{.kind = CornerFirstStep::kReport,
                          .outer = {606, 419, 398, 420},
                          .sequence = 99,
                          .at_ms = 1,
                          .size_due = std::nullopt},
                         {.kind = CornerFirstStep::kReport,
                          .outer = {607, 398, 398, 420},
                          .sequence = 101,
                          .at_ms = 2,
                          .size_due = std::nullopt},
                         {.kind = CornerFirstStep::kReport,
                          .outer = {606, 419, 398, 420},
                          .sequence = 103,
                          .at_ms = 3,
                          .size_due = kCorrected}}},
        // The toolkit has not taken KWin's notice in yet: the notice itself tells the corner.
        CornerFirstCase{"TheManagersOwnNoticeOfTheCornerMakesTheSizeDue",
                        {{.kind = CornerFirstStep::kReport,
                          .outer = {607, 398, 398, 420},
                          .sequence = 102,
                          .at_ms = 2,
                          .size_due = std::nullopt},
                         {.kind = CornerFirstStep::kTold,
                          .outer = {606, 419, 398, 420},
                          .sequence = 102,
                          .at_ms = 2,
                          .size_due = kCorrected}}},
        CornerFirstCase{"AManagerThatNeverMovesTheCornerGetsTheSizeAtTheFallback",
                        {{.kind = CornerFirstStep::kReport,
                          .outer = {607, 398, 398, 420},
                          .sequence = 102,
                          .at_ms = 2,
                          .size_due = std::nullopt},
                         {.kind = CornerFirstStep::kClock,
                          .outer = {607, 398, 398, 420},
                          .sequence = 0,
                          .at_ms = FrameModel::kUnansweredMoveFallbackMs - 1,
                          .size_due = std::nullopt},
                         {.kind = CornerFirstStep::kClock,
                          .outer = {607, 398, 398, 420},
                          .sequence = 0,
                          .at_ms = FrameModel::kUnansweredMoveFallbackMs,
                          .size_due = kCorrected}}},
        CornerFirstCase{"AMoveAnsweredInFullLeavesNoSizeToAskFor",
                        {{.kind = CornerFirstStep::kReport,
                          .outer = kCorrected,
                          .sequence = 104,
                          .at_ms = 3,
                          .size_due = std::nullopt}}}),
    [](const ::testing::TestParamInfo<CornerFirstCase>& p) { return p.param.name; });

TEST(FrameModelTest, ANewPlacementOrAHidingDropsTheSizeHeldForTheCorner) {
    FrameModel model = ShownAt({607, 398, 398, 420});
    model.ProgramPlacesCornerFirst(kCorrected, 100, 0);
    model.ProgramPlaces({606, 419, 500, 400}, 110, 1);
    model.Reported({606, 419, 398, 420}, 111, 2);
    EXPECT_EQ(model.TakeSizeDue(), std::nullopt) << "the newer placement asked for its size";
    model.ProgramPlacesCornerFirst({10, 10, 400, 400}, 120, 3);
    model.Hide();
    model.Expire(FrameModel::kUnansweredMoveFallbackMs + 3);
    EXPECT_EQ(model.TakeSizeDue(), std::nullopt);
}

// KWin may minimise the window once the corner is answered and before the size is asked for:
// the hidden window keeps the corrected rectangle, and its size is asked for once it is shown
// again as it stands; a window the program shows itself is placed whole and owes nothing.
TEST(FrameModelTest, AWindowHiddenWithItsSizeHeldOwesThatSizeUntilShownAgain) {
    FrameModel model = ShownAt({607, 398, 398, 420});
    model.ProgramPlacesCornerFirst(kCorrected, 100, 0);
    model.Reported({606, 419, 398, 420}, 100, 1);
    model.Hide();
    EXPECT_EQ(model.Outer(), kCorrected) << "the game reads the corrected rectangle";
    EXPECT_EQ(model.TakeSizeDue(), std::nullopt);
    EXPECT_EQ(model.TakeOwedSize(), kCorrected);
    EXPECT_EQ(model.TakeOwedSize(), std::nullopt) << "owed once";

    model = ShownAt({607, 398, 398, 420});
    model.ProgramPlacesCornerFirst(kCorrected, 100, 0);
    model.Hide();
    model.StartMapping(kCorrected);
    EXPECT_EQ(model.TakeOwedSize(), std::nullopt) << "shown by the program, placed whole";

    model = ShownAt({607, 398, 398, 420});
    model.ProgramPlaces({10, 10, 398, 420}, 100, 0);
    model.Hide();
    EXPECT_EQ(model.TakeOwedSize(), std::nullopt) << "no size was held";
}

TEST(FrameModelTest, AHiddenOrMappingWindowStandsWhereTheProgramPutIt) {
    FrameModel model(BorderStyle::bsNone, Expected(), {420, 271, 387, 361});
    // openbox answers a frame request with a move of its own to the screen's corner.
    model.Reported({0, 0, 387, 361}, 5, 0);
    EXPECT_EQ(model.Outer(), (Bounds{420, 271, 387, 361}));
    model.ProgramPlaces({10, 20, 400, 400}, 6, 1);
    EXPECT_EQ(model.Outer(), (Bounds{10, 20, 400, 400}));
    model.StartMapping({10, 20, 400, 400});
    model.Reported({0, 0, 398, 375}, 7, 2);
    EXPECT_EQ(model.GetState(), FrameModel::State::Mapping);
    EXPECT_EQ(model.Outer(), (Bounds{10, 20, 400, 400}));
    // Mapped a little off: the program's move back is what counts, not reports made before it.
    model.FinishMapping({10, 0, 400, 400});
    EXPECT_EQ(model.GetState(), FrameModel::State::Shown);
    EXPECT_EQ(model.Outer(), (Bounds{10, 0, 400, 400}));
    model.ProgramPlaces(model.Wanted(), 8, 2);
    model.Reported({10, 0, 400, 400}, 7, 3);
    EXPECT_EQ(model.Outer(), (Bounds{10, 20, 400, 400}));
    model.Reported({30, 20, 400, 400}, 8, 3);
    EXPECT_EQ(model.Outer(), (Bounds{30, 20, 400, 400}));
    model.Hide();
    EXPECT_EQ(model.GetState(), FrameModel::State::Hidden);
    model.Reported({0, 0, 400, 400}, 9, 4);
    EXPECT_EQ(model.Outer(), (Bounds{30, 20, 400, 400}));
}

struct MarginsCase {
    std::string name;
    std::vector<std::pair<BorderStyle, FrameEdges>> answers;  // the manager's, in order
    BorderStyle style;
    std::optional<FrameEdges> learnt;
    FrameEdges margins;
};

class FrameModelMarginsTest : public ::testing::TestWithParam<MarginsCase> {};

TEST_P(FrameModelMarginsTest, EachStyleHasTheMarginsTheManagerGaveIt) {
    FrameModel model(BorderStyle::bsNone, Expected(), {0, 0, 387, 361});
    for (const auto& [style, edges] : GetParam().answers)
        model.AnswerFrameRequest(style, edges);
    model.SetStyle(GetParam().style);
    EXPECT_EQ(model.LearntMargins(GetParam().style), GetParam().learnt);
    EXPECT_EQ(model.Margins(), GetParam().margins);
}

constexpr FrameEdges kXfwm4{5, 29, 5, 5};

INSTANTIATE_TEST_SUITE_P(
    Cases, FrameModelMarginsTest,
    ::testing::Values(MarginsCase{"AnAnswerForAFramedStyleIsItsMargins",
                                  {{BorderStyle::bsSingle, kXfwm4}},
                                  BorderStyle::bsSingle,
                                  kXfwm4,
                                  kXfwm4},
                      MarginsCase{"TheFramelessStyleHasNoFrameWhateverTheManagerAnswers",
                                  {{BorderStyle::bsNone, kXfwm4}},
                                  BorderStyle::bsNone,
                                  std::nullopt,
                                  FrameEdges{}},
                      MarginsCase{"AStyleNeverAnsweredForHasNoneOfAnotherStylesMargins",
                                  {{BorderStyle::bsSingle, kXfwm4}, {BorderStyle::bsNone, kXfwm4}},
                                  BorderStyle::bsSizeable,
                                  std::nullopt,
                                  kSizeable},
                      MarginsCase{
                          "TheLatestAnswerForAStyleStands",
                          {{BorderStyle::bsDialog, kXfwm4}, {BorderStyle::bsDialog, kFixed}},
                          BorderStyle::bsDialog,
                          kFixed,
                          kFixed}),
    [](const ::testing::TestParamInfo<MarginsCase>& p) { return p.param.name; });

TEST(FrameModelTest, TheMappedWindowsReportTeachesEvenTheFramelessStyle) {
    FrameModel model(BorderStyle::bsNone, Expected(), {0, 0, 387, 361});
    model.LearnMargins(BorderStyle::bsNone, {2, 2, 2, 2});
    EXPECT_EQ(model.Margins(), (FrameEdges{2, 2, 2, 2}));
}

TEST(FrameModelTest, EventSequencesAreWidenedAgainstANumberNearThem) {
    EXPECT_EQ(WidenSequence(70000, static_cast<std::uint16_t>(70000 - 65536)), 70000u);
    EXPECT_EQ(WidenSequence(70000, static_cast<std::uint16_t>(69990 - 65536)), 69990u);
    // The event was made before the low 16 bits of the latest request wrapped.
    EXPECT_EQ(WidenSequence(65536 + 3, 65534), 65534u);
    EXPECT_EQ(WidenSequence(5, 5), 5u);
    EXPECT_EQ(WidenSequence(5, 65535), 0u);
    // Requests sent since the one the program numbered.
    EXPECT_EQ(WidenSequence(65530, 4), 65536u + 4);
    EXPECT_EQ(WidenSequence(100, 110), 110u);
}

}  // namespace
}  // namespace klyuchik
