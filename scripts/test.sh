#!/usr/bin/env bash
# Installs, builds and runs every test headless. Long soak runs carry the label
# "soak" and are left out; run them with: ctest --test-dir build -L soak
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure --parallel "$(nproc)" -LE soak
