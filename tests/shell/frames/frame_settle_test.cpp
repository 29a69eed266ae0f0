/*
 * Runs tables of FrameReport values through two predicates and compares each answer with the one
 * written in the row. NewFrameKnown is asked while margins may still change, FrameKnownAtDeadline
 * once the waiting is over. Both tables share the margin constants and SettleCase, and they part
 * on one point: margins equal to the old frame's, where others are expected, are refused at first
 * unless the written extents match them, and are accepted at the deadline.
 */
#include "shell/frames/frame_settle.h"

#include <QMargins>
#include <optional>

#include <gtest/gtest.h>

namespace klyuchik::qt {
namespace {

// QMargins takes left, top, right, bottom. All zeros mean "no frame yet" for a framed window but
// are the final answer for a borderless one, so the rows need the framed flag to tell the two
// apart.
const QMargins kNone(0, 0, 0, 0);
const QMargins kFixed(1, 20, 1, 1);
// Differs from kFixed in the bottom edge alone, 5 against 1: a client 100 high gets an outer
// height of 125 instead of 121. The rows about old margins rely on the two being unequal.
const QMargins kSizeable(1, 20, 1, 5);
// Equals neither kFixed nor kSizeable, so a row reporting it shows that a frame is accepted
// without matching the expected margins.
const QMargins kOtherTheme(1, 18, 1, 1);

// Members that a row's report leaves out take their defaults from FrameReport, and the designators
// must keep its declaration order.
struct SettleCase {
    const char* name;
    FrameReport report;
    // Holds for the predicate that the row's own test calls: kFixed reported and stale with
    // kSizeable expected is false in the first table and true in the second.
    bool known;
};

TEST(FrameSettleTest, NewFrameIsKnownOnlyFromTheMarginsOfTheFrameItReallyGot) {
    // Two margin values here can be worked out. A 1 x 1 frame around a 387 x 361 client gives 1 -
    // 387 = -386 and 1 - 361 = -360, and taking those from the outer size gives 387 + 386 = 773 by
    // 361 + 360 = 721. The margins (0, 0, 2, 25) hold kSizeable's totals, 1 + 1 across and 20 + 5
    // down, all on the right and bottom because the client is still at the corner. A title bar
    // alone has zero sides too, but its top of 41 lets it pass.
    const SettleCase cases[] = {
        {.name = "not mapped yet",
         .report = {.exposed = false, .reported = kNone, .expected = kFixed},
         .known = false},
        {.name = "not mapped, even with margins",
         .report = {.exposed = false, .reported = kFixed, .expected = kFixed},
         .known = false},
        {.name = "mapped, not framed yet",
         .report = {.exposed = true, .reported = kNone, .expected = kFixed},
         .known = false},
        {.name = "shown with the frame expected",
         .report = {.exposed = true, .reported = kFixed, .expected = kFixed},
         .known = true},
        {.name = "shown with another theme's frame",
         .report = {.exposed = true, .reported = kOtherTheme, .expected = kFixed},
         .known = true},
        {.name = "borderless has no margins to wait for",
         .report = {.exposed = true, .framed = false, .reported = kNone, .expected = kNone},
         .known = true},
        {.name = "borderless after a rebuild from a frame",
         .report = {.exposed = true,
                    .framed = false,
                    .reported = kNone,
                    .expected = kNone,
                    .stale = kFixed},
         .known = true},
        {.name = "no window manager: the margins reported are the frame",
         .report = {.exposed = true,
                    .window_manager_frames = false,
                    .reported = kNone,
                    .expected = kFixed},
         .known = true},
        {.name = "rebuilt, the new frame's margins",
         .report = {.exposed = true, .reported = kSizeable, .expected = kSizeable, .stale = kFixed},
         .known = true},
        // A rebuilt window first reporting the old frame's margins would keep the old client
        // size and end with the wrong outer size.
        {.name = "rebuilt, the old frame's margins reported again",
         .report = {.exposed = true, .reported = kFixed, .expected = kSizeable, .stale = kFixed},
         .known = false},
        {.name = "rebuilt between frames alike, margins unchanged",
         .report = {.exposed = true, .reported = kFixed, .expected = kFixed, .stale = kFixed},
         .known = true},
        {.name = "rebuilt, not framed yet",
         .report = {.exposed = true, .reported = kNone, .expected = kSizeable, .stale = kFixed},
         .known = false},
        {.name = "rebuilt from borderless, not framed yet",
         .report = {.exposed = true, .reported = kNone, .expected = kFixed, .stale = kNone},
         .known = false},
        {.name = "read half-way through the reparenting",
         .report = {.exposed = true,
                    .reported = QMargins(0, 0, -397, -374),
                    .expected = kSizeable,
                    .stale = kFixed},
         .known = false},
        {.name = "rebuilt, a frame other than expected",
         .report =
             {.exposed = true, .reported = kOtherTheme, .expected = kSizeable, .stale = kFixed},
         .known = true},
        // KWin's frame is 1 x 1 at first: margins read then would make a 387 x 361 outer
        // rectangle a 773 x 721 client.
        {.name = "borderless, read half-way through the reparenting",
         .report = {.exposed = true,
                    .framed = false,
                    .reported = QMargins(0, 0, -386, -360),
                    .expected = kNone},
         .known = false},
        {.name = "borderless after a rebuild, read half-way through the reparenting",
         .report = {.exposed = true,
                    .framed = false,
                    .reported = QMargins(0, 0, -386, -360),
                    .expected = kNone,
                    .stale = kFixed},
         .known = false},
        // KWin lays a rebuilt frame out with the client still at its corner: taken for the
        // frame, those margins would put the client where the outer corner should be.
        {.name = "rebuilt, the client still at the corner of a frame being laid out",
         .report = {.exposed = true,
                    .reported = QMargins(0, 0, 2, 25),
                    .expected = kSizeable,
                    .stale = kFixed},
         .known = false},
        {.name = "a frame with a title bar alone",
         .report = {.exposed = true,
                    .reported = QMargins(0, 41, 0, 0),
                    .expected = kFixed,
                    .stale = kFixed},
         .known = true},
        // KWin gives both styles one title bar, and answers for a style only once it frames it.
        {.name = "rebuilt into a frame alike, the manager's extents written for it",
         .report = {.exposed = true,
                    .reported = kFixed,
                    .expected = kSizeable,
                    .stale = kFixed,
                    .written = kFixed},
         .known = true},
        {.name = "rebuilt, the old frame's margins reported beside the new extents written",
         .report = {.exposed = true,
                    .reported = kFixed,
                    .expected = kSizeable,
                    .stale = kFixed,
                    .written = kSizeable},
         .known = false},
    };
    for (const SettleCase& c : cases) {
        // Adds the row's name to a failure message, as the assertion itself shows only the two
        // booleans.
        SCOPED_TRACE(c.name);
        // An EXPECT lets the remaining rows run after a mismatch. Rows with known false matter as
        // much as the others: they catch margins being accepted too early.
        EXPECT_EQ(NewFrameKnown(c.report), c.known);
    }
}

// By the deadline a window has long reported its new frame: margins equal to the old frame's are
// the new frame's (a manager that says nothing beforehand gives two styles frames alike).
TEST(FrameSettleTest, AtTheDeadlineTheOldFramesMarginsAreTakenForTheNewFrame) {
    // Passing the deadline lifts only the comparison with the old frame. An unmapped window, empty
    // margins on a framed one and negative margins are still refused, so a caller can get false
    // even here.
    const SettleCase cases[] = {
        {.name = "rebuilt, the old frame's margins reported",
         .report = {.exposed = true, .reported = kFixed, .expected = kSizeable, .stale = kFixed},
         .known = true},
        {.name = "rebuilt, the new frame's margins",
         .report = {.exposed = true, .reported = kSizeable, .expected = kSizeable, .stale = kFixed},
         .known = true},
        {.name = "still not mapped",
         .report = {.exposed = false, .reported = kFixed, .expected = kSizeable, .stale = kFixed},
         .known = false},
        {.name = "mapped, still not framed",
         .report = {.exposed = true, .reported = kNone, .expected = kSizeable, .stale = kFixed},
         .known = false},
        {.name = "read half-way through the reparenting",
         .report = {.exposed = true,
                    .reported = QMargins(0, 0, -397, -374),
                    .expected = kSizeable,
                    .stale = kFixed},
         .known = false},
    };
    for (const SettleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FrameKnownAtDeadline(c.report), c.known);
    }
}

}  // namespace
}  // namespace klyuchik::qt
