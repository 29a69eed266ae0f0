#pragma once

#include <sys/types.h>

#include <cstdint>

namespace klyuchik::bench {

// What the kernel has counted for a process, all its threads together.
struct ProcSample {
    std::int64_t run_ns = 0;       // time on a CPU (schedstat), in nanoseconds
    std::int64_t clock_ticks = 0;  // utime + stime (stat), in clock ticks
    std::int64_t switches = 0;     // voluntary + involuntary context switches: the wake-ups
};

ProcSample ReadProcSample(pid_t pid);
// Peak resident memory (VmHWM) in KiB, or -1 if the process is gone.
long PeakResidentKiB(pid_t pid);
long ClockTicksPerSecond();

}  // namespace klyuchik::bench
