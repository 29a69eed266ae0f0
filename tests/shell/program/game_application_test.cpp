// A QTimer's timer event takes the short way through the game's application, and still passes
// every filter that QApplication would offer it to, in the same order, before the timer.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <string>
#include <utility>
#include <vector>

#include "shell/program/game_application.h"
#include "tests/shell/process_events_until.h"

namespace klyuchik::qt {
namespace {

// Writes down each timer event it sees for `timer`, and eats it when told to; an eaten event
// leaves a single-shot timer running, so the witness that eats it stops the timer.
class TimerEventWitness final : public QObject {
  public:
    TimerEventWitness(std::string name, QTimer& timer, std::vector<std::string>& seen)
        : name_(std::move(name)), timer_(timer), seen_(seen) {}

    bool eat = false;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != &timer_ || event->type() != QEvent::Timer)
            return false;
        seen_.push_back(name_);
        if (eat)
            timer_.stop();
        return eat;
    }

  private:
    std::string name_;
    QTimer& timer_;
    std::vector<std::string>& seen_;
};

TEST(GameApplicationTest, TheShellRunsUnderTheGamesApplication) {
    EXPECT_NE(dynamic_cast<GameApplication*>(QCoreApplication::instance()), nullptr);
}

TEST(GameApplicationTest, ATimersEventPassesTheApplicationsFilterThenItsOwnThenTicks) {
    struct Case {
        const char* name;
        bool application_eats;
        bool own_eats;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {"nobody eats", false, false, {"application", "own", "timeout"}},
        {"the application's filter eats", true, false, {"application"}},
        {"the timer's own filter eats", false, true, {"application", "own"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> seen;
        QTimer timer;
        timer.setSingleShot(true);
        timer.setInterval(1);
        TimerEventWitness application("application", timer, seen);
        TimerEventWitness own("own", timer, seen);
        application.eat = c.application_eats;
        own.eat = c.own_eats;
        QCoreApplication::instance()->installEventFilter(&application);
        timer.installEventFilter(&own);
        QObject::connect(&timer, &QTimer::timeout, [&seen] { seen.push_back("timeout"); });
        timer.start();
        EXPECT_TRUE(ProcessEventsUntil([&] { return seen.size() >= c.seen.size(); })) << c.name;
        QCoreApplication::instance()->removeEventFilter(&application);
        EXPECT_EQ(seen, c.seen) << c.name;
    }
}

}  // namespace
}  // namespace klyuchik::qt
