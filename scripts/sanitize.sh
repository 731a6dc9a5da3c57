#!/usr/bin/env bash
# Builds the tests with AddressSanitizer and UndefinedBehaviorSanitizer into ./build-asan and
# runs the whole suite there. Any finding stops its test with a report.
# KV_SANITIZE=thread builds with ThreadSanitizer into ./build-tsan instead and runs the tests
# whose work runs on several threads: the engine's, the indicator tables', the regression
# runs, the fault tests and the optimizer's, and the person's input during runs.
# Races inside Qt's own threads are left out by scripts/tsan-suppressions.txt.
# KV_JOBS sets the parallel jobs of the build and of ctest (default: every core).
# Usage: scripts/sanitize.sh [extra ctest arguments, e.g. -R dataservice]
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
if command -v ccache >/dev/null 2>&1; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    # Paths taken relative to the checkout, so that clones in other folders share the cache.
    export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
fi
jobs=${KV_JOBS:-$(nproc)}
flags="-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined"
dir=build-asan
targets=()
tests=()
if [ "${KV_SANITIZE:-}" = thread ]; then
    flags="-fsanitize=thread -fno-omit-frame-pointer"
    dir=build-tsan
    targets=(--target test_engine --target test_indicators --target test_regression
        --target test_faults --target test_optimizer_run --target test_app)
    tests=(-R '^(engine|indicators|regression|faults|optimizer/run)( |$)')
fi
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Debug "${launcher[@]}" \
    -DCMAKE_CXX_FLAGS="-O1 $flags" \
    -DCMAKE_EXE_LINKER_FLAGS="$flags" -DKV_TEST_TIMEOUT=1800 -DKV_BENCHMARKS=OFF >/dev/null
cmake --build "$dir" -j "$jobs" "${targets[@]}"
export QT_QPA_PLATFORM=offscreen
# The randomized optimizer runs try a few configurations here: the plain build tries many.
export KV_RANDOM_RUNS="${KV_RANDOM_RUNS:-2}"
# The thousand-generation optimizer run checks counts, which the plain build sees as well.
export KV_LONG_RUNS="${KV_LONG_RUNS:-0}"
# Qt and fontconfig keep caches for the life of the process: leaks are not ours to judge
# there, so only errors stop a test.
export ASAN_OPTIONS="detect_leaks=0:abort_on_error=0:halt_on_error=1:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1:${UBSAN_OPTIONS:-}"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$PWD/scripts/tsan-suppressions.txt:${TSAN_OPTIONS:-}"
ctest --test-dir "$dir" --output-on-failure -j "$jobs" "${tests[@]}" "$@"
if [ "${KV_SANITIZE:-}" = thread ]; then
    # The person's clicks, edits and windows reach the optimizer from its event pumps while
    # its evaluations run ahead on other cores.
    "$dir/bin/test_app" --gtest_brief=1 --gtest_filter='InputDuringRuns.*'
fi
