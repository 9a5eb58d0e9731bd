#!/usr/bin/env bash
# Screenshots of the real client for people to look at: runs the scenario
# tests under Xvfb with a window manager on the screens people have (a
# 1366x768 and a 1024x768 laptop, 1280x1024, 1920x1080) at device pixel ratio
# 1, and the laptop's again at ratio 2, and leaves the pictures in a folder
# (build/capturas by default), one subfolder per screen.
#   bash scripts/capturas.sh [folder] [gtest filter]
# Add a moment by calling soporte::Captura("name") in a test, and list that
# test's program in PROGRAMAS below.
set -euo pipefail
cd "$(dirname "$0")/.."
CARPETA="$(realpath -m "${1:-build/capturas}")"
FILTRO="${2:-*}"
PROGRAMAS=(tests/client/board/cliente_escenas tests/client/setup/cliente_dialogos_escenas tests/client/setup/cliente_jugador_virtual
  tests/client/setup/cliente_cajas tests/client/cliente_juego tests/client/cliente_lineas
  tests/client/cliente_esperas tests/client/board/cliente_partida tests/client/cliente_organizar
  tests/client/cliente_victoria)
bash scripts/build.sh >/dev/null
mkdir -p "$CARPETA"
export ZN_STAGE="$PWD/build/stage" ZN_DATOS="$PWD/build/datos"
export QT_QPA_PLATFORM=xcb
# Screen size and device pixel ratio.
PANTALLAS=("1366 768 1" "1024 768 1" "1280 1024 1" "1920 1080 1" "1366 768 2")
for pantalla in "${PANTALLAS[@]}"; do
  read -r ancho alto escala <<<"$pantalla"
  export ZN_CAPTURAS="$CARPETA/${ancho}x${alto}"
  for programa in "${PROGRAMAS[@]}"; do
    QT_SCALE_FACTOR=$escala xvfb-run -a -s "-screen 0 $((ancho * escala))x$((alto * escala))x24 -dpi 96" \
      bash -c 'openbox >/dev/null 2>&1 & sleep 1; "$0" --gtest_filter="$1"; s=$?; kill %1 2>/dev/null; exit $s' \
      "build/$programa" "$FILTRO"
  done
done
echo "Pictures in $CARPETA"
