#pragma once

#include <QScrollArea>
#include <QSize>

#include "shell/widgets/client_area.h"

class QKeyEvent;

namespace klyuchik::qt {

// The frameless view through which a form shows its client area. With automatic scroll bars on,
// the client grows past the view to hold every visible control, and a scroll bar appears while
// one reaches past the right or bottom edge of the view; with them off the client is exactly the
// view and never scrolls. The client's bottom bar is no control reaching past the view: it stays
// at the view's bottom edge, and its height is added to the reach, so that a control beneath it
// can be scrolled up above it.
//
// The view takes neither the focus nor any key: keys go on to the form as they did without it.
class ClientScroller final : public QScrollArea {
  public:
    ClientScroller(QWidget* parent, ClientArea* client);

    void SetAutoScroll(bool on);

    QSize minimumSizeHint() const override { return {0, 0}; }
    // No size of its own, as Qt's view gives for a client without a layout: the program sets the
    // form's size. Qt's hint reads the font's height first, which would load the font database
    // for the bare window that shows no text.
    QSize sizeHint() const override { return {}; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void BandScrollBars();
    void Watch(QObject* child);
    QSize ControlsReach() const;
    void Refit();

    ClientArea* client_;
    bool auto_scroll_ = false;
};

}  // namespace klyuchik::qt
