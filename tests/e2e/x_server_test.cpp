// The tests' X servers keep to their own range of displays.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "x_server.h"

namespace klyuchik::e2e {
namespace {

// Sets KLYUCHIK_E2E_DISPLAYS for one test and puts back what was there.
class DisplayRangeSetting {
  public:
    explicit DisplayRangeSetting(const std::string& value) {
        if (const char* before = std::getenv("KLYUCHIK_E2E_DISPLAYS"))
            before_ = before;
        setenv("KLYUCHIK_E2E_DISPLAYS", value.c_str(), 1);
    }
    ~DisplayRangeSetting() {
        if (before_)
            setenv("KLYUCHIK_E2E_DISPLAYS", before_->c_str(), 1);
        else
            unsetenv("KLYUCHIK_E2E_DISPLAYS");
    }

  private:
    std::optional<std::string> before_;
};

int number_of(const std::string& display) {
    return std::stoi(display.substr(1));
}

std::filesystem::path work_dir() {
    std::string pattern = "/tmp/klyuchik-xserver-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("mkdtemp failed");
    return pattern;
}

TEST(XServerTest, TheDefaultRangeLiesWellAboveTheDesktopsDisplays) {
    unsetenv("KLYUCHIK_E2E_DISPLAYS");
    const DisplayRange range = e2e_display_range();
    EXPECT_GE(range.first, 100);
    EXPECT_GT(range.last, range.first);
    const std::filesystem::path dir = work_dir();
    const XvfbServer server = start_xvfb("640x480", dir / "xvfb.log");
    EXPECT_GE(number_of(server.display_name), range.first) << server.display_name;
    EXPECT_LE(number_of(server.display_name), range.last) << server.display_name;
}

TEST(XServerTest, ServersTakeFreeDisplaysOfTheRangeSetAndNoOther) {
    // Three numbers of their own for this test, away from the default range and from the
    // numbers other runs of it use.
    const int first = 2000 + static_cast<int>(getpid() % 1000) * 3;
    DisplayRangeSetting setting(std::to_string(first) + "-" + std::to_string(first + 2));
    const std::filesystem::path dir = work_dir();
    const XvfbServer a = start_xvfb("640x480", dir / "a.log");
    const XvfbServer b = start_xvfb("640x480", dir / "b.log");
    const XvfbServer c = start_xvfb("640x480", dir / "c.log");
    for (const XvfbServer* server : {&a, &b, &c}) {
        EXPECT_GE(number_of(server->display_name), first) << server->display_name;
        EXPECT_LE(number_of(server->display_name), first + 2) << server->display_name;
    }
    EXPECT_NE(a.display_name, b.display_name);
    EXPECT_NE(b.display_name, c.display_name);
    EXPECT_NE(a.display_name, c.display_name);
    // The range is full: a fourth server gets none rather than one outside it.
    EXPECT_THROW(start_xvfb("640x480", dir / "d.log"), std::runtime_error);
}

TEST(XServerTest, ARangeThatIsNoRangeIsRefused) {
    for (const char* value : {"ten", "900-800", "-5"}) {
        DisplayRangeSetting setting(value);
        EXPECT_THROW(e2e_display_range(), std::runtime_error) << value;
    }
}

}  // namespace
}  // namespace klyuchik::e2e
