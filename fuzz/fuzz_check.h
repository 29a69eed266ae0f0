#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace klyuchik::fuzz {

// A broken rule: says which one and aborts, which libFuzzer reports as a finding and saves the
// input for replay.
[[noreturn]] inline void Broken(std::string_view rule, std::string_view detail = {}) {
    std::fprintf(stderr, "broken rule: %.*s %.*s\n", static_cast<int>(rule.size()), rule.data(),
                 static_cast<int>(detail.size()), detail.data());
    std::abort();
}

inline void Check(bool holds, std::string_view rule, std::string_view detail = {}) {
    if (!holds)
        Broken(rule, detail);
}

}  // namespace klyuchik::fuzz
