#!/usr/bin/env bash
# Installs what is missing, builds, and starts the toolbox with its shipped town database.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh
exec build/bin/vemo "$@"
