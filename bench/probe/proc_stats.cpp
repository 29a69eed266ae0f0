/*
 * Samples a process's CPU use, context switches and peak memory by parsing text files under /proc.
 * Clock ticks come from one stat file, while run time and switches are summed over the task
 * directory, one entry per thread. No state is kept between calls, so use over an interval is the
 * difference of two samples.
 */
#include "proc_stats.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace klyuchik::bench {
namespace {

// The value of a "Name:   value" line of a status file, or -1.
long StatusField(const std::filesystem::path& status, const std::string& name) {
    std::ifstream in(status);
    std::string line;
    while (std::getline(in, line)) {
        if (line.compare(0, name.size(), name) == 0 && line.size() > name.size() &&
            line[name.size()] == ':') {
            // stol skips the blanks after the colon and stops at the unit: "VmHWM:   5120 kB"
            // gives 5120.
            return std::stol(line.substr(name.size() + 1));
        }
    }
    return -1;
}

// utime + stime: fields 14 and 15 of stat, counted after the command name's closing parenthesis.
std::int64_t StatTicks(const std::filesystem::path& stat) {
    std::ifstream in(stat);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The command name may itself hold spaces and parentheses, so the search runs from the end.
    const auto close = text.rfind(')');
    if (close == std::string::npos)
        return 0;
    // Skipping ") " leaves field 3 first, hence the loop's starting index.
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    std::int64_t utime = 0, stime = 0;
    for (int index = 3; fields >> field; ++index) {
        if (index == 14)
            utime = std::stoll(field);
        if (index == 15) {
            stime = std::stoll(field);
            break;
        }
    }
    return utime + stime;
}

}  // namespace

ProcSample ReadProcSample(pid_t pid) {
    ProcSample sample;
    const std::filesystem::path proc = "/proc/" + std::to_string(pid);
    sample.clock_ticks = StatTicks(proc / "stat");
    std::error_code error;
    // With the error code, a process already gone gives an empty loop, not an exception.
    for (const auto& task : std::filesystem::directory_iterator(proc / "task", error)) {
        std::ifstream schedstat(task.path() / "schedstat");
        std::int64_t run_ns = 0;
        if (schedstat >> run_ns)
            sample.run_ns += run_ns;
        const auto status = task.path() / "status";
        // A thread that ended meanwhile reads as -1, which must not lower the sum.
        sample.switches += std::max(0L, StatusField(status, "voluntary_ctxt_switches")) +
                           std::max(0L, StatusField(status, "nonvoluntary_ctxt_switches"));
    }
    return sample;
}

long PeakResidentKiB(pid_t pid) {
    return StatusField("/proc/" + std::to_string(pid) + "/status", "VmHWM");
}

long ClockTicksPerSecond() {
    return sysconf(_SC_CLK_TCK);
}

}  // namespace klyuchik::bench
