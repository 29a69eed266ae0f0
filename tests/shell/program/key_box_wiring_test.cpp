// The key box as the program wires it: real key strokes into Edit1 reach the rules in order,
// through the guard, and pasted text passes no filter.
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "shell/program/game_program.h"

namespace klyuchik::qt {
namespace {

// What the error box showed, and what the key box held while it was open.
struct ErrorBoxSeen {
    bool seen = false;
    QString caption;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString key_box_meanwhile;
};

class KeyBoxWiringTest : public ::testing::Test {
  protected:
    KeyBoxWiringTest() : application("Klyuchik"), guard("Klyuchik"), program(application, guard) {}

    void ShowWithKeyBoxFocused(int level, const QString& text) {
        program.game.State().GameLevel = level;
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        Edit1->show();
        Edit1->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), Edit1);
        Edit1->setText(text);
    }

    // Answers the next modal box with OK, however late it opens.
    void AnswerNextBox() {
        auto* poll = new QTimer(qApp);
        QObject::connect(poll, &QTimer::timeout, poll, [this, poll] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            box_ = {true, box->windowTitle(), box->text(), box->icon(), Edit1->text()};
            box->accept();
            poll->deleteLater();
        });
        poll->start(5);
    }

    QtApplication application;
    HandlerGuard guard;
    GameProgram program;
    QMainWindow& window = *program.form1.window;
    QLineEdit* Edit1 = program.form1.Edit1.Make();
    ErrorBoxSeen box_;
};

TEST_F(KeyBoxWiringTest, EnterWithANonNumberShowsTheErrorBoxThenTheCharacterEmptiesTheBox) {
    ShowWithKeyBoxFocused(4, QStringLiteral("x"));
    AnswerNextBox();
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    ASSERT_TRUE(box_.seen) << "no error box";
    EXPECT_EQ(box_.caption, QStringLiteral("Klyuchik"));
    EXPECT_EQ(box_.text, QStringLiteral("'x' is not a valid floating point value."));
    EXPECT_EQ(box_.icon, QMessageBox::Critical);
    // The key-down ran first and raised; the character came after the box had closed.
    EXPECT_EQ(box_.key_box_meanwhile, QStringLiteral("x"));
    EXPECT_EQ(Edit1->text(), QString());
    EXPECT_EQ(program.game.State().GameLevel, 4);
    EXPECT_EQ(program.game.State().KeyBoxText, "x");
}

TEST_F(KeyBoxWiringTest, EnterWithTheWordGivesLevelFourAndItsCharacterEmptiesTheBox) {
    ShowWithKeyBoxFocused(3, QStringLiteral("velkur"));
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(program.game.State().GameLevel, 4);
    // The word was tested at level 3 and not read as a number; the Enter's character then met
    // level 4's filter.
    EXPECT_EQ(Edit1->text(), QString());
    EXPECT_EQ(program.form1_backend.Form1.Top(), 130);
    EXPECT_EQ(program.form1_backend.Form1.Left(), 100);
}

TEST_F(KeyBoxWiringTest, TypedCharactersPassTheFilterButPastedTextDoesNot) {
    ShowWithKeyBoxFocused(4, QString());
    for (Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_X})
        QTest::keyClick(window.windowHandle(), key);
    EXPECT_EQ(Edit1->text(), QStringLiteral("x"));

    Edit1->setText(QStringLiteral("12"));
    QApplication::clipboard()->setText(QStringLiteral("abc"));
    Edit1->paste();  // as the edit menu and the middle button paste
    EXPECT_EQ(Edit1->text(), QStringLiteral("12abc"));
}

}  // namespace
}  // namespace klyuchik::qt
