#!/usr/bin/env bash
# Installs what is missing and builds into build/ (programs staged in
# build/stage): everything, or only the targets named (zn_juego: what a game
# needs).
#   bash scripts/build.sh [target...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
objetivos=()
for t in "$@"; do objetivos+=(--target "$t"); done
cmake --build build --parallel "$(nproc)" "${objetivos[@]}"
