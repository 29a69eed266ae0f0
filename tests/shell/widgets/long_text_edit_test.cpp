// The game's edit box keeps its caret blinking for ordinary texts and still for long ones, so that
// a long text in a focused box costs nothing at rest.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QFont>
#include <QObject>
#include <QTest>
#include <QWidget>

#include "shell/widgets/long_text_edit.h"

namespace klyuchik::qt {
namespace {

// Counts the paints a widget gets.
class PaintCounter final : public QObject {
  public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// A focused box in an active window, blinking fast: a blink every 10 ms.
class LongTextEditTest : public ::testing::Test {
  protected:
    void SetUp() override {
        flash_time_ = QApplication::cursorFlashTime();
        QApplication::setCursorFlashTime(20);
        window_.resize(300, 60);
        edit_ = new LongTextEdit(&window_);
        edit_->setGeometry(10, 10, 200, 21);
        window_.show();
        window_.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window_));
        edit_->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return edit_->hasFocus(); }));
    }
    void TearDown() override { QApplication::setCursorFlashTime(flash_time_); }

    // Paints over 30 blinks' time once the text is in and painted.
    int PaintsAtRestWith(const QString& text) {
        edit_->setText(text);
        QTest::qWait(30);
        PaintCounter counter(edit_);
        QTest::qWait(300);
        return counter.paints;
    }

    QWidget window_;
    LongTextEdit* edit_ = nullptr;
    int flash_time_ = 0;
};

TEST_F(LongTextEditTest, AnOrdinaryTextKeepsItsCaretBlinking) {
    const QString text(LongTextEdit::kSteadyCaretCharacters - 1, QLatin1Char('x'));
    EXPECT_TRUE(edit_->CaretBlinks());
    EXPECT_GE(PaintsAtRestWith(text), 3);
}

TEST_F(LongTextEditTest, ALongTextStopsTheBlinkAndThePaintsAtRest) {
    const QString text(LongTextEdit::kSteadyCaretCharacters, QLatin1Char('x'));
    EXPECT_EQ(PaintsAtRestWith(text), 0);
    EXPECT_FALSE(edit_->CaretBlinks());
    // Shortened again, it blinks again.
    EXPECT_GE(PaintsAtRestWith("short"), 3);
}

TEST_F(LongTextEditTest, KeepsLeavingOutNeedlessShapingWhateverFontItIsGiven) {
    EXPECT_TRUE(edit_->font().styleStrategy() & QFont::PreferNoShaping);
    QFont other("Monospace", 13);
    edit_->setFont(other);
    EXPECT_TRUE(edit_->font().styleStrategy() & QFont::PreferNoShaping);
    EXPECT_EQ(edit_->font().pointSize(), 13);
}

}  // namespace
}  // namespace klyuchik::qt
