// The watch over Qt's start-up messages: the one line for a display that cannot be opened, and
// every other message handed on unchanged and in order once the watch ends.
#include <gtest/gtest.h>

#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "shell/program/display_check.h"

namespace klyuchik::qt {
namespace {

QStringList* caught = nullptr;
void Catch(QtMsgType, const QMessageLogContext&, const QString& text) {
    caught->append(text);
}

TEST(DisplayFailureWatchTest, HandsOnOtherMessagesInOrderOnlyWhenItEnds) {
    QStringList seen;
    caught = &seen;
    const QtMessageHandler before = qInstallMessageHandler(Catch);
    {
        DisplayFailureWatch watch("Klyuchik");
        qWarning("first");
        qInfo("second");
        EXPECT_TRUE(seen.isEmpty());
    }
    EXPECT_EQ(seen, (QStringList{"first", "second"}));
    qWarning("after");
    EXPECT_EQ(seen.last(), "after");
    qInstallMessageHandler(before);
    caught = nullptr;
}

TEST(DisplayFailureWatchTest, TheLineNamesTheDisplayOrSaysNoneWasSet) {
    EXPECT_EQ(DisplayFailureWatch::Line("Klyuchik", ":5"),
              "Klyuchik: cannot open the X display ':5'\n");
    EXPECT_EQ(DisplayFailureWatch::Line("Klyuchik", ""),
              "Klyuchik: cannot open an X display: DISPLAY is not set\n");
}

// The failed connection ends the process with the one line and status 1.
TEST(DisplayFailureWatchDeathTest, AFailedXcbConnectionEndsWithOneLineAndStatusOne) {
    EXPECT_EXIT(
        {
            DisplayFailureWatch watch("Klyuchik");
            qWarning("held, never shown");
            QLoggingCategory xcb("qt.qpa.xcb");
            qCWarning(xcb, "could not connect to display :42");
        },
        ::testing::ExitedWithCode(1), "^Klyuchik: cannot open the X display ':42'\n$");
}

}  // namespace
}  // namespace klyuchik::qt
