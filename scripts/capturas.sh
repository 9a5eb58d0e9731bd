#!/usr/bin/env bash
# Screenshots of the real client for people to look at: runs the scenario
# tests under Xvfb with a window manager, at device pixel ratio 1 and 2, and
# leaves the pictures in a folder (build/capturas by default).
#   bash scripts/capturas.sh [folder] [gtest filter]
# Add a moment by calling soporte::Captura("name") in a test, and list that
# test's program in PROGRAMAS below.
set -euo pipefail
cd "$(dirname "$0")/.."
CARPETA="$(realpath -m "${1:-build/capturas}")"
FILTRO="${2:-*}"
PROGRAMAS=(tests/client/board/cliente_escenas tests/client/setup/cliente_dialogos_escenas tests/client/setup/cliente_jugador_virtual
  tests/client/setup/cliente_cajas tests/client/cliente_juego tests/client/cliente_lineas
  tests/client/cliente_esperas tests/client/board/cliente_partida)
bash scripts/build.sh >/dev/null
mkdir -p "$CARPETA"
export ZN_STAGE="$PWD/build/stage" ZN_DATOS="$PWD/build/datos" ZN_CAPTURAS="$CARPETA"
export QT_QPA_PLATFORM=xcb
for escala in 1 2; do
  ancho=$((1280 * escala)); alto=$((1024 * escala))
  for programa in "${PROGRAMAS[@]}"; do
    QT_SCALE_FACTOR=$escala xvfb-run -a -s "-screen 0 ${ancho}x${alto}x24 -dpi 96" \
      bash -c 'openbox >/dev/null 2>&1 & sleep 1; "$0" --gtest_filter="$1"; s=$?; kill %1 2>/dev/null; exit $s' \
      "build/$programa" "$FILTRO"
  done
done
echo "Pictures in $CARPETA"
