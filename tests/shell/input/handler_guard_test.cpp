#include "shell/input/handler_guard.h"

#include "common/not_a_number_error.h"
#include "shell/windows/message_box.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

namespace klyuchik::qt {
namespace {

// Runs a handler that fails after its first step, closing the error box it opens. Returns what
// the guard said.
bool RunFailing(HandlerGuard& guard, bool& box_shown, bool& rest_ran) {
    QTimer::singleShot(0, [&box_shown] {
        if (QWidget* box = QApplication::activeModalWidget()) {
            box_shown = true;
            box->close();
        }
    });
    bool fail = true;
    return guard.Run([&rest_ran, fail] {
        if (fail)
            throw std::runtime_error("boom");
        rest_ran = true;
    });
}

TEST(HandlerGuardTest, AFailureSkipsTheRestShowsTheBoxAndIsReported) {
    HandlerGuard guard("Klyuchik");
    bool box_shown = false;
    bool rest_ran = false;
    EXPECT_FALSE(RunFailing(guard, box_shown, rest_ran));
    EXPECT_TRUE(box_shown);
    EXPECT_FALSE(rest_ran);
}

TEST(HandlerGuardTest, AHandlerThatSucceedsIsReportedSoAndShowsNoBox) {
    HandlerGuard guard("Klyuchik");
    bool ran = false;
    EXPECT_TRUE(guard.Run([&] { ran = true; }));
    EXPECT_TRUE(ran);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// The player's text reaches the error box whole: a NUL in it cuts neither the text nor the
// message, and the full stop comes after the quote.
TEST(HandlerGuardTest, TheErrorBoxQuotesTheWholeTextANulIncluded) {
    HandlerGuard guard("Klyuchik");
    QString shown;
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<PlainMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->FullText();
            box->close();
        }
    });
    guard.Run([] { throw NotANumberError(std::string("a\0b", 3)); });
    const std::string expected("'a\0b' is not a valid floating point value.", 42);
    EXPECT_EQ(shown, QString::fromStdString(expected));
}

}  // namespace
}  // namespace klyuchik::qt
