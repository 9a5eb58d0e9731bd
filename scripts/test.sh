#!/usr/bin/env bash
# Installs, builds and runs every test headless. Long soak runs carry the label
# "soak" and are left out; run them with: ctest --test-dir build -L soak
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
# Most cases spend their time waiting for the server's timers, not on the
# processor: twice as many run at once as there are cores.
ctest --test-dir build --output-on-failure --parallel "$(( 2 * $(nproc) ))" -LE soak
