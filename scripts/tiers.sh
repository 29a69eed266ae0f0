# The tiers of scripts/test and the summary it ends with: one line per tier, passed or failed,
# with the names of the failed tests and where a fuzzer or a sanitizer left what it found, so
# that the end of a CI log says at once what broke. Sourced, not run.

klyuchik_tier_names=()
klyuchik_tier_statuses=()
klyuchik_tier_details=()

# Records a tier's outcome: NAME STATUS [DETAILS...].
klyuchik_tier() {
    local name="$1" status="$2"
    shift 2
    klyuchik_tier_names+=("$name")
    klyuchik_tier_statuses+=("$status")
    klyuchik_tier_details+=("$*")
}

# The names of the tests that failed in the last ctest run of BUILD_DIR, on one line.
klyuchik_failed_tests() {
    local failed_log="$1/Testing/Temporary/LastTestsFailed.log"
    [ -f "$failed_log" ] || return 0
    cut -d: -f2- "$failed_log" | tr '\n' ' '
}

# Runs ctest in BUILD_DIR with the given arguments and records it as the tier NAME:
# NAME BUILD_DIR [ctest arguments...]. Returns ctest's status.
klyuchik_ctest_tier() {
    local name="$1" dir="$2"
    shift 2
    # ctest leaves the list of an earlier run's failures in place when all pass.
    rm -f "$dir/Testing/Temporary/LastTestsFailed.log"
    (cd "$dir" && ctest "$@")
    local status=$?
    local details=""
    if [ "$status" -ne 0 ]; then
        details="$(klyuchik_failed_tests "$dir")"
        [ -n "$details" ] || details="ctest ended with status $status before naming a test"
    fi
    klyuchik_tier "$name" "$status" "$details"
    return "$status"
}

# Files in DIR written after the file MARKER, on one line: what a fuzzer or a sanitizer left
# during this run, not in an earlier one.
klyuchik_new_files() {
    local dir="$1" marker="$2"
    [ -d "$dir" ] || return 0
    find "$dir" -type f -newer "$marker" -printf '%p ' 2>/dev/null
}

# Adds FILES to the details of the tier recorded last, and fails it when there are any.
klyuchik_tier_fail_with_files() {
    local label="$1" files="$2"
    [ -n "$files" ] || return 0
    local last=$((${#klyuchik_tier_names[@]} - 1))
    [ "${klyuchik_tier_statuses[$last]}" -ne 0 ] || klyuchik_tier_statuses[$last]=1
    klyuchik_tier_details[$last]="${klyuchik_tier_details[$last]} $label: $files"
}

# Prints one line per recorded tier and returns the first non-zero status among them.
klyuchik_print_summary() {
    local i first=0
    echo
    echo "==== Summary of scripts/test ===="
    for i in "${!klyuchik_tier_names[@]}"; do
        local status="${klyuchik_tier_statuses[$i]}"
        local verdict="passed"
        if [ "$status" -ne 0 ]; then
            verdict="FAILED (status $status)"
            [ "$first" -ne 0 ] || first="$status"
        fi
        printf '%-26s %s' "${klyuchik_tier_names[$i]}" "$verdict"
        [ -z "${klyuchik_tier_details[$i]// /}" ] || printf ': %s' "${klyuchik_tier_details[$i]}"
        printf '\n'
    done
    return "$first"
}
