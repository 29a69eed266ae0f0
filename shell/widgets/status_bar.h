#pragma once

#include <QStatusBar>

#include "surface/form_designs.h"

class QLabel;

namespace klyuchik::qt {

// A status bar of two text panels over its full height: the first of its design width, the last
// from there to the bar's right end. Qt's own layout of status bar items leaves gaps around them
// and makes them shorter than the bar, so the bar places its panels itself; the size grip still
// comes and goes with setSizeGripEnabled, at the bar's right end above the last panel.
class StatusBar final : public QStatusBar {
  public:
    StatusBar(QWidget* parent, const design::StatusPanelDesign& first,
              const design::StatusPanelDesign& last);

    QLabel* First() const { return first_; }
    QLabel* Last() const { return last_; }

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void PlacePanels();

    QLabel* first_;
    QLabel* last_;
    int first_width_;
};

}  // namespace klyuchik::qt
