#include "shell/input/handler_guard.h"

#include "common/not_a_number_error.h"
#include "shell/windows/message_box.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace klyuchik::qt {
namespace {

// Runs a handler that fails, closing the error box it opens.
void RunFailing(HandlerGuard& guard) {
    QTimer::singleShot(0, [] {
        if (QWidget* box = QApplication::activeModalWidget())
            box->close();
    });
    guard.Run([] { throw std::runtime_error("boom"); });
}

TEST(HandlerGuardTest, AFailureEndsEveryRegisteredCaptureUntilItsTokenGoes) {
    HandlerGuard guard("Klyuchik");
    std::vector<int> released;
    auto first = guard.AddCaptureRelease([&] { released.push_back(1); });
    std::optional<HandlerGuard::CaptureReleaseToken> second =
        guard.AddCaptureRelease([&] { released.push_back(2); });
    RunFailing(guard);
    EXPECT_EQ(released, (std::vector<int>{1, 2}));

    released.clear();
    second.reset();
    RunFailing(guard);
    EXPECT_EQ(released, (std::vector<int>{1}));

    // A token moved on keeps its registration; the one it leaves holds none.
    released.clear();
    HandlerGuard::CaptureReleaseToken moved = std::move(first);
    RunFailing(guard);
    EXPECT_EQ(released, (std::vector<int>{1}));
}

TEST(HandlerGuardTest, AHandlerThatSucceedsReleasesNothing) {
    HandlerGuard guard("Klyuchik");
    int released = 0;
    auto token = guard.AddCaptureRelease([&] { ++released; });
    bool ran = false;
    guard.Run([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_EQ(released, 0);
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
