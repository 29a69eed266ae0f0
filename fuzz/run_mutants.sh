#!/usr/bin/env bash
# Plants each mutant of fuzz/mutants/ in a scratch copy of this checkout, fuzzes the target its
# patch names from the seed corpus, and reports whether the fuzzer caught it (found a broken rule)
# or it survived. A developer's tool, too slow for the test suite.
#
# Usage: fuzz/run_mutants.sh [SECONDS] [PATCH...]
#   SECONDS  how long each mutant is fuzzed at most (default 60)
#   PATCH    the mutants to plant (default: every fuzz/mutants/*.patch)
# KLYUCHIK_MUTANT_DIR keeps the scratch copy and its build there (default: a fresh temporary
# folder, removed at the end). Exit status 0 when every mutant was caught.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/.." && pwd)"
seconds="${1:-60}"
[ $# -gt 0 ] && shift
patches=("$@")
[ ${#patches[@]} -eq 0 ] && patches=("$here"/mutants/*.patch)

scratch="${KLYUCHIK_MUTANT_DIR:-}"
if [ -z "$scratch" ]; then
    scratch="$(mktemp -d /tmp/klyuchik-mutants-XXXXXX)"
    trap 'rm -rf "$scratch"' EXIT
fi
src="$scratch/src" build="$scratch/build"
rm -rf "$src" && mkdir -p "$src"
# The checkout's files as they stand now, without its build folders.
(cd "$repo" && git -c safe.directory="$repo" ls-files -z | xargs -0 cp --parents -t "$src")

echo "Building the fuzz targets in $build"
cmake -S "$src" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKLYUCHIK_TESTS=OFF -DKLYUCHIK_BENCH=OFF -DKLYUCHIK_FUZZ=ON >"$scratch/configure.log" 2>&1 ||
    { cat "$scratch/configure.log" >&2; exit 2; }
jobs="${KLYUCHIK_JOBS:-6}"

build_target() { cmake --build "$build" -j "$jobs" --target "fuzz_$1" >"$scratch/build.log" 2>&1; }

# Fuzzes one target; prints the seconds it ran and the first broken rule, if any. Status 0 when
# it found nothing.
fuzz_target() {
    local target="$1" limit="$2" work="$scratch/work/$1"
    rm -rf "$work"
    local dict=()
    [ -f "$src/fuzz/$target.dict" ] && dict=("-dict=$src/fuzz/$target.dict")
    local start end status=0
    start=$(date +%s.%N)
    "$src/fuzz/run_fuzzer.sh" "$build/fuzz/fuzz_$target" "$src/fuzz/corpus/$target" "$work" \
        "$limit" "${dict[@]}" >"$scratch/fuzz.log" 2>&1 || status=$?
    end=$(date +%s.%N)
    elapsed=$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')
    rule=$(grep -m1 -o 'broken rule: .*' "$scratch/fuzz.log" || grep -m1 -o 'ERROR: .*' \
        "$scratch/fuzz.log" || true)
    return "$status"
}

# The unplanted game must pass, or a catch would prove nothing.
for target in whole_game reply_pipeline; do
    build_target "$target" || { cat "$scratch/build.log" >&2; exit 2; }
    if ! fuzz_target "$target" 10; then
        echo "The unplanted $target target fails: $rule" >&2
        exit 2
    fi
done

caught=0 survived=0
printf '%-44s %-15s %-9s %8s  %s\n' mutant target result seconds "what broke"
for patch in "${patches[@]}"; do
    patch="$(realpath "$patch")"
    name="$(basename "$patch" .patch)"
    target="$(sed -n 's/^Target: //p' "$patch" | head -n1)"
    (cd "$src" && git apply "$patch")
    if ! build_target "$target"; then
        printf '%-44s %-15s %-9s\n' "$name" "$target" "no build"
        survived=$((survived + 1))
    elif fuzz_target "$target" "$seconds"; then
        printf '%-44s %-15s %-9s %8s\n' "$name" "$target" survived "$elapsed"
        survived=$((survived + 1))
    else
        printf '%-44s %-15s %-9s %8s  %s\n' "$name" "$target" caught "$elapsed" "$rule"
        caught=$((caught + 1))
    fi
    (cd "$src" && git apply -R "$patch")
done
echo "$caught caught, $survived survived, of ${#patches[@]} mutants (at most $seconds s each)"
[ "$survived" -eq 0 ]
