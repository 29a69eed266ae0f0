#include <gtest/gtest.h>

#include "tests/support/memory_controls.h"

namespace klyuchik::testing {
namespace {

TEST(SurfaceRulesTest, AssigningTheCurrentValueReachesNoBackend) {
    MemoryControl control({.bounds = {1, 2, 3, 4}, .visible = true, .text = "a"});
    control.SetVisible(true);
    control.SetEnabled(true);
    control.SetText("a");
    control.SetCursor(Cursor::crDefault);
    control.SetLeft(1);
    control.SetTop(2);
    control.SetWidth(3);
    control.SetHeight(4);
    EXPECT_EQ(control.changes.Total(), 0);

    control.SetVisible(false);
    control.SetText("b");
    control.SetCursor(Cursor::crNone);
    control.SetWidth(30);
    EXPECT_EQ(control.changes.visible, 1);
    EXPECT_EQ(control.changes.text, 1);
    EXPECT_EQ(control.changes.cursor, 1);
    EXPECT_EQ(control.changes.bounds, 1);
    EXPECT_EQ(control.values.bounds, (Bounds{1, 2, 30, 4}));
}

TEST(SurfaceRulesTest, EachBoundsSetterKeepsTheOtherThreeLiveValues) {
    MemoryControl control({.bounds = {10, 20, 30, 40}});
    // The player moved it meanwhile: the setter must build on the live bounds.
    control.values.bounds = {11, 21, 31, 41};
    control.SetTop(99);
    EXPECT_EQ(control.values.bounds, (Bounds{11, 99, 31, 41}));
    control.SetLeft(-5);
    control.SetHeight(0);
    EXPECT_EQ(control.values.bounds, (Bounds{-5, 99, 31, 0}));
    EXPECT_EQ(control.changes.bounds, 3);
}

// A window's bounds are read through the window system, and a read can bring in news of the frame
// that the read before it did not have (the manager's answer, a shadow read off the screen).
class NewsOnSecondRead final : public MemoryControl {
  public:
    NewsOnSecondRead(Bounds before_news, Bounds with_news)
        : MemoryControl({.bounds = with_news}), before_news_(before_news) {}

  private:
    Bounds ReadBounds() const override {
        if (reads_++ == 0)
            return before_news_;
        return values.bounds;
    }
    Bounds before_news_;
    mutable int reads_ = 0;
};

TEST(SurfaceRulesTest, ABoundsSetterComparesWithAReadMadeAfterTheOneItBuiltOn) {
    // Before the news the window looked 400 wide already; with it, it is 387.
    NewsOnSecondRead control({606, 419, 400, 400}, {606, 419, 387, 400});
    control.SetWidth(400);
    EXPECT_EQ(control.values.bounds, (Bounds{606, 419, 400, 400}));
    EXPECT_EQ(control.changes.bounds, 1);
}

TEST(SurfaceRulesTest, FormStyleChangesOnlyOnARealChangeAndHideOnlyWhenShown) {
    MemoryForm form({.visible = false}, BorderStyle::bsNone);
    form.SetBorderStyle(BorderStyle::bsNone);
    form.Hide();
    EXPECT_EQ(form.changes.Total(), 0);

    form.SetBorderStyle(BorderStyle::bsSingle);
    form.SetBorderStyle(BorderStyle::bsSingle);
    EXPECT_EQ(form.changes.border_style, 1);

    form.Show();
    form.Show();  // showing a shown window still brings it to the front
    EXPECT_EQ(form.changes.shows, 2);
    form.Hide();
    form.Hide();
    EXPECT_EQ(form.changes.visible, 1);
}

TEST(SurfaceRulesTest, MenuItemsAndPanelsCompareBeforeTheyChange) {
    MemoryMenuItem item("1", true);
    item.SetCaption("1");
    item.SetVisible(true);
    EXPECT_EQ(item.caption_changes + item.visible_changes, 0);
    item.SetCaption("10");
    item.SetVisible(false);
    EXPECT_EQ(item.caption, "10");
    EXPECT_EQ(item.caption_changes + item.visible_changes, 2);

    MemoryStatusPanel panel;
    panel.SetText("");
    panel.SetText("вводите цифровой код");
    panel.SetText("вводите цифровой код");
    EXPECT_EQ(panel.text_changes, 1);
}

}  // namespace
}  // namespace klyuchik::testing
