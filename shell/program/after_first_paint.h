#pragma once

#include <QObject>
#include <functional>

class QEvent;

namespace klyuchik::qt {

// Runs a callback once, right after the program's first window was exposed and painted: work the
// first picture on screen need not wait for goes there. It watches the application's events from
// construction until that first exposure; the window painted it by the time the callback runs,
// which is posted behind the exposure.
class AfterFirstPaint : public QObject {
  public:
    explicit AfterFirstPaint(std::function<void()> callback);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::function<void()> callback_;
};

}  // namespace klyuchik::qt
