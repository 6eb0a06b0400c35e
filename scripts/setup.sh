#!/usr/bin/env bash
# Installs every Debian 12 package the build, the tests and the screenshots need; with "web", only
# what building the browser edition alone needs (scripts/run-web.sh: no Qt, no hidapi, no browser).
# Does nothing when they are all present.
set -euo pipefail

web_packages=(cmake ninja-build emscripten node-acorn nodejs librsvg2-bin pngquant)
packages=(
    cmake ninja-build g++ pkg-config git ccache
    qt6-base-dev qt6-base-dev-tools qt6-svg-dev libqt6svg6 libgl-dev libx11-dev
    libhidapi-dev libudev-dev umockdev libumockdev-dev
    libgtest-dev libgmock-dev libbenchmark-dev googletest
    clang libclang-rt-14-dev clang-format
    xvfb xauth xdotool imagemagick fonts-dejavu-core poppler-utils
    at-spi2-core python3-pyatspi dbus
    dpkg-dev file desktop-file-utils lintian appstream help2man
    emscripten node-acorn chromium nodejs librsvg2-bin pngquant firefox-esr
    xkb-data libxkbcommon-dev libxkbregistry-dev libx11-data
)
[ "${1:-}" = web ] && packages=("${web_packages[@]}")
# npm comes with NodeSource's nodejs and conflicts with it; Debian's nodejs needs Debian's npm.
command -v npm >/dev/null || packages+=(npm)

# The pages' npm packages (TypeScript, esbuild) and the browser tests' (puppeteer-core, axe-core), as the
# lock file names them.
npm_packages() {
    if ! (cd web && node -e '
        const fs = require("fs");
        const wanted = require("./package-lock.json").packages[""].devDependencies;
        for (const [name, version] of Object.entries(wanted)) {
            const file = `node_modules/${name}/package.json`;
            if (!fs.existsSync(file) || JSON.parse(fs.readFileSync(file, "utf8")).version !== version) process.exit(1);
        }'); then
        echo "Installing the npm packages of web/package-lock.json"
        (cd web && npm ci --no-audit --no-fund)
    fi
}
cd "$(dirname "$0")/.."

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$p")
    fi
done
if [ ${#missing[@]} -eq 0 ]; then
    npm_packages
    exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
npm_packages
