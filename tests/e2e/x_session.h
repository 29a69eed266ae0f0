#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "x_display.h"

namespace klyuchik::e2e {

// The desktop a test plays on.
enum class Desktop {
    kOpenbox,  // Xvfb with openbox
    kXfwm4,    // Xvfb with xfwm4, without its compositor
    kWeston,   // a headless Wayland compositor (weston) with XWayland, weston managing X windows
    kMutter,   // Xvfb with mutter, GNOME's window manager, as an X11 manager
    kKwin,     // Xvfb with KWin, KDE's window manager, as an X11 manager
    kMutterWayland,  // mutter as a headless Wayland compositor with XWayland
    kKwinWayland,    // KWin as a headless Wayland compositor with XWayland
};

// The desktop is a Wayland compositor whose XWayland the game runs on.
bool on_xwayland(Desktop desktop);

// A private X server (1600 x 1200, 24 bits) with a window manager, for one test: Xvfb with
// openbox, xfwm4, mutter or KWin, or the XWayland of weston, mutter or KWin. Xvfb takes a free
// display of the tests' own range (x_server.h), so tests run side by side never collide, nor
// take a display another program is about to use; a compositor's XWayland takes the first
// display from :0 that no lock file claims.
class XSession {
  public:
    // The system's openbox configuration, so that a player's own ~/.config cannot change the
    // frames.
    static constexpr const char* kSystemOpenboxConfig = "/etc/xdg/openbox/rc.xml";

    explicit XSession(const std::filesystem::path& work_dir,
                      const std::filesystem::path& openbox_config = kSystemOpenboxConfig,
                      Desktop desktop = Desktop::kOpenbox, const std::string& screen = "1600x1200");
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    const std::string& display_name() const { return display_name_; }
    Desktop desktop() const { return desktop_; }
    XDisplay& x() const { return *x_; }
    // The environment a program on this display needs.
    std::map<std::string, std::string> environment() const;

  private:
    void start_xvfb(const std::string& screen);
    void start_weston(const std::string& screen);
    void start_mutter_wayland(const std::string& screen);
    void start_kwin_wayland(const std::string& screen);
    // The compositor's socket lives in the runtime directory, which must be the user's alone.
    void make_runtime_dir_private() const;
    void connect_to_xwayland(const std::string& display, const std::string& compositor);
    // A compositor's own environment: no display of the test's process, its files in the
    // test's directory.
    std::map<std::string, std::string> compositor_environment() const;
    void start_manager(const std::vector<std::string>& argv);

    std::filesystem::path work_dir_;
    Desktop desktop_;
    std::string wayland_display_;  // empty on Xvfb
    std::string display_name_;
    std::string xauthority_;  // the cookie file an XWayland asks for, if any
    std::unique_ptr<ChildProcess> xvfb_;
    std::unique_ptr<ChildProcess> manager_;  // the window manager or compositor
    std::unique_ptr<XDisplay> x_;            // declared last: closed before the server goes
};

}  // namespace klyuchik::e2e
