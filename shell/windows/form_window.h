#pragma once

#include <QMainWindow>
#include <functional>

namespace klyuchik::qt {

// A top-level window of the game. A close request from the window system (the taskbar entry, a
// window manager's key) never closes it by itself: it goes to the handler, which decides.
class FormWindow : public QMainWindow {
  public:
    FormWindow() = default;
    void SetCloseRequestHandler(std::function<void()> handler) {
        close_request_ = std::move(handler);
    }
    // Runs before every showing of the window, however it is asked for.
    void SetBeforeShow(std::function<void()> before_show) { before_show_ = std::move(before_show); }

    void setVisible(bool visible) override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    std::function<void()> close_request_;
    std::function<void()> before_show_;
};

}  // namespace klyuchik::qt
