#!/usr/bin/env bash
# Installs the Debian packages the game builds, runs and tests with, only when one is missing.
# Quiet when everything is already there; safe to run again and again.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    nlohmann-json3-dev libsqlite3-dev sqlite3
    libspdlog-dev libfmt-dev libcli11-dev
    librecast-dev
    libsdl2-dev libepoxy-dev libglm-dev libimgui-dev fonts-dejavu-core libstb-dev
    xvfb xauth libgl1-mesa-dri
    clang libclang-rt-14-dev
    python3
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
elif command -v sudo >/dev/null 2>&1; then
    as_root=(sudo)
else
    echo "deps: missing packages (${missing[*]}) and no root or sudo to install them" >&2
    exit 1
fi

echo "deps: installing ${missing[*]}" >&2
export DEBIAN_FRONTEND=noninteractive
"${as_root[@]}" apt-get update -qq >/dev/null
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
