/*
 * Builds a bar of two framed labels and sets their geometry by hand, once on construction and
 * again on each resize. The labels are children of the bar, which deletes them, and are never
 * handed to QStatusBar's own layout.
 */
#include "shell/widgets/status_bar.h"

#include <QLabel>
#include <QResizeEvent>

#include "shell/widgets/qt_controls.h"

namespace klyuchik::qt {
namespace {

QLabel* MakePanel(QWidget* bar, const design::StatusPanelDesign& panel) {
    auto* label = new QLabel(bar);
    label->setTextFormat(Qt::PlainText);
    label->setFrameStyle(QFrame::Panel |
                         (panel.bevel == design::Bevel::kRaised ? QFrame::Raised : QFrame::Sunken));
    label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    label->setText(ToQString(std::string(panel.text)));
    return label;
}

}  // namespace

StatusBar::StatusBar(QWidget* parent, const design::StatusPanelDesign& first,
                     const design::StatusPanelDesign& last)
    : QStatusBar(parent),
      first_(MakePanel(this, first)),
      last_(MakePanel(this, last)),
      first_width_(first.width) {
    PlacePanels();
}

void StatusBar::resizeEvent(QResizeEvent* event) {
    QStatusBar::resizeEvent(event);
    PlacePanels();
}

void StatusBar::PlacePanels() {
    first_->setGeometry(0, 0, first_width_, height());
    // A bar narrower than the first panel leaves the last one no width: 100 - 150 gives 0, not
    // -50.
    last_->setGeometry(first_width_, 0, std::max(0, width() - first_width_), height());
}

}  // namespace klyuchik::qt
