# SPDX-FileCopyrightText: 2026 The Pelmora developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the scripts: installs Debian packages that are missing, with apt-get.
# Usage: ensure_packages pkg...
ensure_packages() {
    local missing=() p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# What building and running the programs needs (Qt's own Italian texts and the fonts the
# windows ask for are needed at run time).
BUILD_PACKAGES=(build-essential cmake ninja-build ccache qt6-base-dev qt6-qpa-plugins
    libquazip1-qt6-dev libgl-dev fonts-dejavu-core qt6-translations-l10n fonts-liberation2
    qt6-charts-dev libqt6opengl6-dev libqt6sql6-sqlite libqt6svg6)
# What the tests, fuzz targets and benchmarks need on top.
TEST_PACKAGES=(clang libclang-rt-14-dev libsqlite3-dev libbenchmark-dev python3-docx poppler-utils
    libreoffice-writer-nogui xauth reuse clang-format)
# What installing and packaging need: the checkers of the desktop entry and of the AppStream
# data, and the Debian package tools (scripts/package, the install test).
PACKAGE_PACKAGES=(desktop-file-utils appstream dpkg-dev file man-db lintian)
# What redrawing the icon's bitmaps needs (scripts/icons).
ICON_PACKAGES=(librsvg2-bin)
# What scripts/bench needs on top of the build: Google Benchmark for the in-process benchmarks,
# hyperfine and GNU time for the whole-process comparisons, perl to read hyperfine's results.
BENCH_PACKAGES=(libbenchmark-dev hyperfine time perl)

# Configures (once) and builds the main tree in build/.
build_main() {
    local root="$1"
    if [ ! -f "$root/build/build.ninja" ]; then
        cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    fi
    cmake --build "$root/build"
}
