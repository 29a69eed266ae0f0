#pragma once

#include <QObject>
#include <csignal>
#include <functional>

class QSocketNotifier;

namespace klyuchik::qt {

// SIGTERM, SIGINT and SIGHUP end the game the way "Выход" does: the handler only writes a byte
// into a pipe (all a signal handler may safely do), and the event loop, message boxes' loops
// included, reads it and calls `stop`. While this object lives the signals no longer kill the
// process; afterwards they do again.
class StopSignals final : public QObject {
  public:
    explicit StopSignals(std::function<void()> stop);
    ~StopSignals() override;
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The signals caught.
    static constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

  private:
    void Drain();

    std::function<void()> stop_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace klyuchik::qt
