#!/usr/bin/env bash
# Builds Tarnwick.
#   ./build.sh run [arguments]   build the browser and twctl, and start the browser
#   ./build.sh test              build with the sanitizers and run every test
# On Debian, each first installs the packages it needs that are missing: as
# root directly, else through "sudo -n"; otherwise it stops and says which
# apt-get command to run.
set -euo pipefail
cd "$(dirname "$0")"

# What each command needs from Debian.
run_packages=(cmake ninja-build g++ pkg-config libgumbo-dev libcurl4-openssl-dev libx11-dev libxext-dev
              liblitehtml-dev libcairo2-dev libfreetype-dev libfontconfig-dev fonts-dejavu-core fonts-vlgothic
              libpng-dev libjpeg-dev libgif-dev libssl-dev)
# The presenter's tests start an X server of their own (xvfb) and read it
# back with Xlib; xdotool and x11-utils act and look as a person would.
test_packages=("${run_packages[@]}" clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev
               xvfb xdotool x11-utils)
# The layer's script host runs scripts in node: Debian's nodejs where no
# node is on the PATH.
if ! command -v node >/dev/null 2>&1; then
  run_packages+=(nodejs)
  test_packages+=(nodejs)
fi

install_missing() {
  # Not a Debian system: CMake names whatever is missing.
  command -v dpkg-query >/dev/null 2>&1 || return 0
  local missing=() p
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q ' installed$' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local as=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
      as=(sudo -n)
    else
      echo "build.sh: missing Debian packages; install them with: sudo apt-get install -y --no-install-recommends ${missing[*]}" >&2
      exit 1
    fi
  fi
  echo "build.sh: installing ${missing[*]}"
  "${as[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq >/dev/null
  "${as[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# Ninja when present (it may have just been installed).
generator=()
pick_generator() {
  if command -v ninja >/dev/null 2>&1; then generator=(-G Ninja); fi
}
jobs=$(nproc 2>/dev/null || echo 4)

case "${1:-}" in
  run)
    shift
    install_missing "${run_packages[@]}"
    pick_generator
    cmake -S . -B build/release "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DTW_TESTS=OFF -DTW_BENCH=OFF -DTW_FUZZ=OFF >/dev/null
    cmake --build build/release --target tarnwick twctl twwscript -j "$jobs"
    twctl=build/release/platform/tools/twctl/twctl
    # Where an X display is reachable the layer shows the windows on it
    # (TWPLATFORM_HEADLESS=1 keeps it from doing so); else it runs without one.
    if [ -z "${DISPLAY:-}" ] || [ "${TWPLATFORM_HEADLESS:-}" = 1 ]; then
      # exec keeps this process's id: it is the browser's.
      echo "Tarnwick runs without a screen (process $$); twctl is $twctl: 'twctl list' and 'twctl snapshot <hwnd> shot.png' show its windows, 'twctl box $$' and 'twctl answer $$ <button>' answer a message box, 'twctl command <hwnd> 1' is OK in a dialog such as the welcome dialog; Ctrl+C or 'kill $$' ends it with everything saved."
    fi
    TWPLATFORM_CONTROL=1 exec build/release/tarnwick "$@"
    ;;
  test)
    install_missing "${test_packages[@]}"
    pick_generator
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
