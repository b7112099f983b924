#!/usr/bin/env bash
# Builds Tarnwick.
#   ./build.sh run [arguments]   build the browser and start it
#   ./build.sh test              build with the sanitizers and run every test
set -euo pipefail
cd "$(dirname "$0")"

generator=()
if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
jobs=$(nproc 2>/dev/null || echo 4)

case "${1:-}" in
  run)
    shift
    cmake -S . -B build/release "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTW_TESTS=OFF -DTW_BENCH=OFF -DTW_FUZZ=OFF >/dev/null
    cmake --build build/release --target tarnwick -j "$jobs"
    exec build/release/tarnwick "$@"
    ;;
  test)
    # clang when present: it also builds the fuzz targets with libFuzzer.
    compilers=()
    if command -v clang++ >/dev/null 2>&1; then
      compilers=(-DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang)
    fi
    cmake -S . -B build/test "${generator[@]}" -DCMAKE_BUILD_TYPE=Debug -DTW_SANITIZE=ON "${compilers[@]}" >/dev/null
    cmake --build build/test -j "$jobs"
    # The unit tests first, then the fuzz targets, so that the fuzzers' load
    # does not run beside the tests that wait on other processes.
    ctest --test-dir build/test --output-on-failure -j "$jobs" -E '^fuzz[.]'
    ctest --test-dir build/test --output-on-failure -j "$jobs" -R '^fuzz[.]'
    ;;
  *)
    echo "usage: $0 run [arguments] | test" >&2
    exit 2
    ;;
esac
