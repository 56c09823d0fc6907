# Shared by ./run and ./test: installs what the build needs and builds into build/.
PACKAGES=(cmake g++ make qt6-base-dev qt6-serialport-dev qt6-multimedia-dev libgtest-dev libbenchmark-dev
          libgl-dev pulseaudio sox desktop-file-utils dpkg-dev lintian appstream clang libclang-rt-14-dev
          python3 xvfb)
BUILD_DIR="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build"

install_packages() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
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

build() {
    cmake -S "$(dirname "$BUILD_DIR")" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build "$BUILD_DIR" -j"$(nproc)"
}
