#!/usr/bin/env bash
# Installs what is missing, builds the toolbox, and starts it with its shipped town database.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/build.sh vemo
exec build/bin/vemo "$@"
