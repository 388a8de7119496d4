#!/usr/bin/env bash
# Installs the Debian 12 packages the toolbox needs, when they are missing:
#   install-deps.sh          what building and running it needs
#   install-deps.sh --test   also what the tests, the fuzzing run and the benchmarks need, and
#                            the tools that build and check the Debian package
set -euo pipefail

packages=(g++ cmake ninja-build pkg-config qt6-base-dev libsqlite3-dev fonts-arphic-uming qt6-translations-l10n)
if [ "${1:-}" = "--test" ]; then
  packages+=(libgtest-dev libgmock-dev libmpfr-dev poppler-utils unzip clang libclang-rt-14-dev libbenchmark-dev
             libgsl-dev dpkg-dev file desktop-file-utils appstream lintian)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then sudo=(); else sudo=(sudo); fi
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
