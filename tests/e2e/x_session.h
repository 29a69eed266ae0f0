#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "child_process.h"
#include "x_display.h"

namespace klyuchik::e2e {

// A private X server (Xvfb, 1600 x 1200, 24 bits) with openbox managing it, for one test.
// The server picks a free display number itself, so tests run side by side never collide.
class XSession {
  public:
    // The system's openbox configuration, so that a player's own ~/.config cannot change the
    // frames.
    static constexpr const char* kSystemOpenboxConfig = "/etc/xdg/openbox/rc.xml";

    explicit XSession(const std::filesystem::path& work_dir,
                      const std::filesystem::path& openbox_config = kSystemOpenboxConfig);
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    const std::string& display_name() const { return display_name_; }
    XDisplay& x() const { return *x_; }
    // The environment a program on this display needs.
    std::map<std::string, std::string> environment() const;

  private:
    std::filesystem::path work_dir_;
    std::string display_name_;
    std::unique_ptr<ChildProcess> xvfb_;
    std::unique_ptr<ChildProcess> openbox_;
    std::unique_ptr<XDisplay> x_;  // declared last: closed before the server goes
};

}  // namespace klyuchik::e2e
