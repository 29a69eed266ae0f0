#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

#include "shell/program/game_application.h"

namespace {

// Every test starts from a quiet application: no window left shown by the test before, no
// mouse grab, no pending events. Without this the tests depend on their order.
class QuietApplicationBetweenTests : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override {
        if (QWidget* grabber = QWidget::mouseGrabber())
            grabber->releaseMouse();
        for (QWidget* widget : QApplication::topLevelWidgets())
            widget->hide();
        QCoreApplication::processEvents();
    }
};

}  // namespace

// The shell tests run under the game's own QApplication, and on the offscreen platform unless told
// otherwise.
int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    klyuchik::qt::GameApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new QuietApplicationBetweenTests);
    return RUN_ALL_TESTS();
}
