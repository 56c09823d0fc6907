# Shared by ./run and ./test: installs what is missing and builds into build/.

# What the program and the board simulator need to build and to run (./run). The -dev packages
# bring the Qt libraries and plugins the programs load: the X11 platform, the audio output.
RUN_PACKAGES=(cmake g++ make qt6-base-dev qt6-serialport-dev qt6-multimedia-dev libgl-dev)
# What the tests, the benchmarks, the package checks and the fuzz targets need besides (./test).
TEST_PACKAGES=("${RUN_PACKAGES[@]}" libgtest-dev libbenchmark-dev pulseaudio sox
               desktop-file-utils shared-mime-info dpkg-dev lintian appstream clang libclang-rt-14-dev python3 xvfb)
SOURCE_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="$SOURCE_DIR/build"

# install_packages PACKAGE...: installs those that are missing.
install_packages() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "Missing packages. Install them with:"
        echo "  sudo apt-get install -y ${missing[*]}"
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -q
    apt-get install -y -q "${missing[@]}"
}

# Everything, tests and benchmarks included (./test).
configure_all() {
    cmake -S "$SOURCE_DIR" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
          -DCORVANE_BUILD_TESTS=ON >/dev/null
}
build_all() {
    configure_all
    cmake --build "$BUILD_DIR" -j"$(nproc)"
}

# The program and the simulator only (./run). A new build folder is made without the tests; one
# that ./test made keeps them, so the two commands share build/ and neither undoes the other.
configure_programs() {
    local options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo)
    [ -f "$BUILD_DIR/CMakeCache.txt" ] || options+=(-DCORVANE_BUILD_TESTS=OFF)
    cmake -S "$SOURCE_DIR" -B "$BUILD_DIR" "${options[@]}" >/dev/null
}
build_programs() {
    configure_programs
    cmake --build "$BUILD_DIR" -j"$(nproc)" --target corvane-interface ostrel-sim
}
