#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, only those missing.
set -euo pipefail
pkgs=(build-essential cmake ninja-build pkg-config
      libsdl2-dev libepoxy-dev libglm-dev libstb-dev
      libbullet-dev librecast-dev libopenal-dev
      libgtest-dev libgmock-dev libbenchmark-dev clang-format-14
      fonts-dejavu-core xvfb xauth libgl1-mesa-dri python3)
# --fuzz: also clang, for the libFuzzer targets under tools/fuzz.
[ "${1:-}" = "--fuzz" ] && pkgs+=(clang)
# --package: what cpack's Debian generator runs (dpkg-shlibdeps, file).
[ "${1:-}" = "--package" ] && pkgs+=(dpkg-dev file)
missing=()
for p in "${pkgs[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing missing packages: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
