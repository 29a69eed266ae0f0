#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time, starting from its seed corpus, without writing
# into the repository: new inputs go to a corpus of its own in the build dir, a finding to
# findings/ there. Usage: run_fuzzer.sh BINARY SEED_DIR WORK_DIR SECONDS [libFuzzer options...]
set -euo pipefail
binary="$1" seeds="$2" work="$3" seconds="$4"
shift 4
mkdir -p "$work/corpus" "$work/findings"
exec "$binary" -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$work/findings/" "$@" "$work/corpus" "$seeds"
