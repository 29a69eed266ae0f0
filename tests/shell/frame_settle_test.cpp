#include "shell/qt/frame_settle.h"

#include <QMargins>
#include <optional>

#include <gtest/gtest.h>

namespace klyuchik::qt {
namespace {

const QMargins kNone(0, 0, 0, 0);
const QMargins kFixed(1, 20, 1, 1);
const QMargins kSizeable(1, 20, 1, 5);
const QMargins kOtherTheme(1, 18, 1, 1);

struct SettleCase {
    const char* name;
    FrameReport report;
    bool known;
};

TEST(FrameSettleTest, NewFrameIsKnownOnlyFromTheMarginsOfTheFrameItReallyGot) {
    const SettleCase cases[] = {
        {"not mapped yet", {false, true, true, kNone, kFixed, std::nullopt}, false},
        {"not mapped, even with margins", {false, true, true, kFixed, kFixed, std::nullopt}, false},
        {"mapped, not framed yet", {true, true, true, kNone, kFixed, std::nullopt}, false},
        {"shown with the frame expected", {true, true, true, kFixed, kFixed, std::nullopt}, true},
        {"shown with another theme's frame",
         {true, true, true, kOtherTheme, kFixed, std::nullopt},
         true},
        {"borderless has no margins to wait for",
         {true, false, true, kNone, kNone, std::nullopt},
         true},
        {"borderless after a rebuild from a frame",
         {true, false, true, kNone, kNone, kFixed},
         true},
        {"no window manager: the margins reported are the frame",
         {true, true, false, kNone, kFixed, std::nullopt},
         true},
        {"rebuilt, the new frame's margins",
         {true, true, true, kSizeable, kSizeable, kFixed},
         true},
        // A rebuilt window first reporting the old frame's margins would keep the old client
        // size and end with the wrong outer size.
        {"rebuilt, the old frame's margins reported again",
         {true, true, true, kFixed, kSizeable, kFixed},
         false},
        {"rebuilt between frames alike, margins unchanged",
         {true, true, true, kFixed, kFixed, kFixed},
         true},
        {"rebuilt, not framed yet", {true, true, true, kNone, kSizeable, kFixed}, false},
        {"rebuilt from borderless, not framed yet",
         {true, true, true, kNone, kFixed, kNone},
         false},
        {"read half-way through the reparenting",
         {true, true, true, QMargins(0, 0, -397, -374), kSizeable, kFixed},
         false},
        {"rebuilt, a frame other than expected",
         {true, true, true, kOtherTheme, kSizeable, kFixed},
         true},
        // KWin's frame is 1 x 1 at first: margins read then would make a 387 x 361 outer
        // rectangle a 773 x 721 client.
        {"borderless, read half-way through the reparenting",
         {true, false, true, QMargins(0, 0, -386, -360), kNone, std::nullopt},
         false},
        {"borderless after a rebuild, read half-way through the reparenting",
         {true, false, true, QMargins(0, 0, -386, -360), kNone, kFixed},
         false},
        // KWin lays a rebuilt frame out with the client still at its corner: taken for the
        // frame, those margins would put the client where the outer corner should be.
        {"rebuilt, the client still at the corner of a frame being laid out",
         {true, true, true, QMargins(0, 0, 2, 25), kSizeable, kFixed},
         false},
        {"a frame with a title bar alone",
         {true, true, true, QMargins(0, 41, 0, 0), kFixed, kFixed},
         true},
        // KWin gives both styles one title bar, and answers for a style only once it frames it.
        {"rebuilt into a frame alike, the manager's extents written for it",
         {true, true, true, kFixed, kSizeable, kFixed, kFixed},
         true},
        {"rebuilt, the old frame's margins reported beside the new extents written",
         {true, true, true, kFixed, kSizeable, kFixed, kSizeable},
         false},
    };
    for (const SettleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NewFrameKnown(c.report), c.known);
    }
}

// By the deadline a window has long reported its new frame: margins equal to the old frame's are
// the new frame's (a manager that says nothing beforehand gives two styles frames alike).
TEST(FrameSettleTest, AtTheDeadlineTheOldFramesMarginsAreTakenForTheNewFrame) {
    const SettleCase cases[] = {
        {"rebuilt, the old frame's margins reported",
         {true, true, true, kFixed, kSizeable, kFixed},
         true},
        {"rebuilt, the new frame's margins",
         {true, true, true, kSizeable, kSizeable, kFixed},
         true},
        {"still not mapped", {false, true, true, kFixed, kSizeable, kFixed}, false},
        {"mapped, still not framed", {true, true, true, kNone, kSizeable, kFixed}, false},
        {"read half-way through the reparenting",
         {true, true, true, QMargins(0, 0, -397, -374), kSizeable, kFixed},
         false},
    };
    for (const SettleCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FrameKnownAtDeadline(c.report), c.known);
    }
}

}  // namespace
}  // namespace klyuchik::qt
