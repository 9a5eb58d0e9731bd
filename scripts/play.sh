#!/usr/bin/env bash
# Installs, builds what a game needs (the three programs and their data) and
# starts the game (the client).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh zn_juego
cd "build/stage/Cliente"
exec ./ZentarNet "$@"
