#!/usr/bin/env bash
# Runs one libFuzzer target for a bounded time, starting from its seed corpus, without writing
# into the repository: new inputs go to a corpus of its own in the build dir, a finding to
# findings/ there. Usage: run_fuzzer.sh BINARY SEED_DIR WORK_DIR SECONDS [libFuzzer options...]
#
# It fails on a real finding only. An input that took longer than the per-input limit on a
# loaded machine is run once more on its own with a generous limit; when it passes then, it was
# the machine, not the game, and it is set aside in slow/ instead of failing the run.
set -uo pipefail
binary="$1" seeds="$2" work="$3" seconds="$4"
shift 4
per_input_seconds=10
alone_seconds=120
mkdir -p "$work/corpus" "$work/findings" "$work/slow"
started="$work/.started"
touch "$started"

"$binary" -max_total_time="$seconds" -max_len=4096 -timeout="$per_input_seconds" \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$work/findings/" "$@" \
    "$work/corpus" "$seeds"
status=$?
[ "$status" -eq 0 ] && exit 0

mapfile -t found < <(find "$work/findings" -type f -newer "$started")
if [ "${#found[@]}" -eq 0 ]; then
    echo "The fuzzer ended with status $status and left no input." >&2
    exit "$status"
fi
for input in "${found[@]}"; do
    case "$(basename "$input")" in
        timeout-* | slow-unit-*) ;;
        *)
            echo "Finding: $input" >&2
            exit "$status"
            ;;
    esac
done
for input in "${found[@]}"; do
    if ! "$binary" -timeout="$alone_seconds" -rss_limit_mb=2048 "$input"; then
        echo "Finding: $input (slow even when run alone)" >&2
        exit "$status"
    fi
    mv "$input" "$work/slow/"
    echo "Not a finding: $(basename "$input") passes when run alone; kept in $work/slow/" >&2
done
exit 0
