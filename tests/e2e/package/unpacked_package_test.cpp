// The Debian package as dpkg unpacks it: the files a desktop needs under their names, and the
// unpacked game starting on a display of its own.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "game_fixture.h"

namespace klyuchik::e2e {
namespace {

const std::filesystem::path kRoot = KLYUCHIK_PACKAGE_ROOT;
const std::string kAppId = "io.github.klyuchik.Klyuchik";

std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(UnpackedPackageTest, HoldsTheGameAndWhatADesktopNeedsUnderTheApplicationId) {
    const auto binary = kRoot / "usr/games/Klyuchik";
    ASSERT_TRUE(std::filesystem::is_regular_file(binary)) << binary;
    EXPECT_NE(std::filesystem::status(binary).permissions() & std::filesystem::perms::others_exec,
              std::filesystem::perms::none);

    const auto share = kRoot / "usr/share";
    std::vector<std::filesystem::path> expected = {
        share / "applications" / (kAppId + ".desktop"),
        share / "metainfo" / (kAppId + ".metainfo.xml"),
        share / "icons/hicolor/scalable/apps" / (kAppId + ".svg"),
        share / "man/man6/Klyuchik.6.gz",
        share / "doc/klyuchik/copyright",
        share / "doc/klyuchik/changelog.gz",
    };
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const std::string dir = std::to_string(size) + "x" + std::to_string(size);
        expected.push_back(share / "icons/hicolor" / dir / "apps" / (kAppId + ".png"));
    }
    for (const auto& path : expected)
        EXPECT_TRUE(std::filesystem::is_regular_file(path)) << path;

    // The entry starts the installed binary by name and shows the installed icon.
    const std::string entry = read_text(share / "applications" / (kAppId + ".desktop"));
    EXPECT_NE(entry.find("\nExec=Klyuchik\n"), std::string::npos) << entry;
    EXPECT_NE(entry.find("\nIcon=" + kAppId + "\n"), std::string::npos) << entry;
    // The metainfo's newest release is the version the program reports.
    const std::string metainfo = read_text(share / "metainfo" / (kAppId + ".metainfo.xml"));
    EXPECT_NE(metainfo.find("<release version=\"" KLYUCHIK_VERSION "\""), std::string::npos)
        << metainfo;
}

// The fixture starts whatever KLYUCHIK_BINARY names: here the unpacked binary.
class UnpackedGameTest : public GameTest {
  protected:
    void SetUp() override {
        setenv("KLYUCHIK_BINARY", (kRoot / "usr/games/Klyuchik").c_str(), 1);
        GameTest::SetUp();
    }
};

TEST_F(UnpackedGameTest, ShowsTheMainWindowWithItsIcon) {
    const WindowLook shown = await_main_window();
    EXPECT_EQ(shown.client,
              (Rect{kCentredLeft, kCentredTop, kDesignClientWidth, kDesignClientHeight}))
        << shown;
    EXPECT_EQ(await_main_window_icons(8).size(), 8u);
    // The first tick gives the fixed frame, as with the binary of the build.
    const auto staged = await_look([](const WindowLook& l) { return l.fixed_frame(); });
    EXPECT_TRUE(staged && staged->fixed_frame()) << (staged ? *staged : WindowLook{});
    EXPECT_TRUE(game().running());
}

}  // namespace
}  // namespace klyuchik::e2e
