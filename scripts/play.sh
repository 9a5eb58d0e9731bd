#!/usr/bin/env bash
# Installs, builds and starts the game (the client).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
cd "build/stage/Cliente"
exec ./ZentarNet "$@"
