# Debian packages the project needs, sourced by ./run, ./test and ./web.
# shellcheck shell=bash disable=SC2034  # the lists are read by the scripts that source this file
BUILD_PACKAGES=(g++ make cmake ninja-build pkg-config libsdl2-dev libx11-dev libasound2-dev libpng-dev zlib1g-dev libgif-dev libsndfile1-dev console-setup-linux scdoc)
# What `cpack -G DEB` needs to find the package's dependencies.
PACKAGING_PACKAGES=(dpkg-dev file)
TEST_PACKAGES=(googletest libgtest-dev libbenchmark-dev xvfb xdotool x11-apps imagemagick
  desktop-file-utils appstream groff-base lintian clang-14 libclang-rt-14-dev
  shared-mime-info xdg-utils libglib2.0-bin strace
  clang-format clang-tidy shellcheck python3)
# Only for bench/window/measure.sh and bench/memory/measure.sh (installed by hand: tools/ensure-packages "${BENCH_PACKAGES[@]}").
BENCH_PACKAGES=(xvfb xdotool pulseaudio pulseaudio-utils python3 python3-numpy hyperfine time)
# The page: Emscripten with its optimiser and node.
WEB_PACKAGES=(emscripten binaryen nodejs)
# The page's tests: the system's browser, driven from node; GoogleTest's sources for WebAssembly.
WEB_TEST_PACKAGES=(chromium googletest)
