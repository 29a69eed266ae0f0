#pragma once

#include <QObject>
#include <functional>

class QEvent;

namespace klyuchik::qt {

// Runs a callback once, right after the program's first window was exposed and painted: work the
// first picture on screen need not wait for goes there. The input hub, which sees every event,
// shows it each exposure until the first; the window painted it by the time the callback runs,
// which is posted behind the exposure.
class AfterFirstPaint : public QObject {
  public:
    explicit AfterFirstPaint(std::function<void()> callback);

    // Returns true once the event was the first exposure: the rest are of no interest.
    bool Observe(const QObject* watched, const QEvent& event);

  private:
    std::function<void()> callback_;
};

}  // namespace klyuchik::qt
