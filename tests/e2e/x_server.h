#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

namespace klyuchik::e2e {

// The display numbers the tests' X servers take, a range of their own well above the ones
// desktops and other programs use (:0 up): KLYUCHIK_E2E_DISPLAYS="FIRST-LAST", 400-899 unless
// set.
struct DisplayRange {
    int first = 400;
    int last = 899;
};
DisplayRange e2e_display_range();

// An Xvfb on a free display of that range, accepting connections.
struct XvfbServer {
    std::unique_ptr<ChildProcess> process;
    std::string display_name;  // ":N"
};

// Starts Xvfb with the screen ("1600x1200") and the extra arguments, its output going to `log`.
// Tests run side by side each start at another number of the range, and a number another server
// took meanwhile is passed over for the next one.
XvfbServer start_xvfb(const std::string& screen, const std::filesystem::path& log,
                      const std::vector<std::string>& extra_arguments = {});

}  // namespace klyuchik::e2e
