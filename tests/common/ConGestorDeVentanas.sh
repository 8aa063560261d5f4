#!/usr/bin/env bash
# Runs a test program on an X server of its own with a real window manager
# (Xvfb and openbox), where stacking, transient windows and the input focus
# are the window system's, not the offscreen platform's.
#   ConGestorDeVentanas.sh [--sin-gestor] <program> [arguments...]
# --sin-gestor leaves the server bare, with no window manager: stacking and
# the input focus are then only what the program itself asks of the server.
# The server takes a free display number unless VEQ_TEST_DISPLAY names one
# (on a shared machine, the number that is yours). Exits 77 (skipped) when
# Xvfb or openbox is not installed.
set -uo pipefail

programas="Xvfb openbox"
sinGestor=""
if [ "${1:-}" = "--sin-gestor" ]; then
  sinGestor=1
  programas="Xvfb"
  shift
fi
for programa in $programas; do
  if ! command -v "$programa" >/dev/null; then
    echo "ConGestorDeVentanas: $programa is not installed; skipped" >&2
    exit 77
  fi
done

carpeta=$(mktemp -d)
servidor=""
gestor=""
terminar() {
  [ -n "$gestor" ] && kill "$gestor" 2>/dev/null && wait "$gestor" 2>/dev/null
  [ -n "$servidor" ] && kill "$servidor" 2>/dev/null && wait "$servidor" 2>/dev/null
  rm -rf "$carpeta"
}
trap terminar EXIT

if [ -n "${VEQ_TEST_DISPLAY:-}" ]; then
  Xvfb ":$VEQ_TEST_DISPLAY" -screen 0 1280x1024x24 -nolisten tcp >"$carpeta/xvfb.log" 2>&1 &
  servidor=$!
  numero=$VEQ_TEST_DISPLAY
  for _ in $(seq 100); do
    [ -S "/tmp/.X11-unix/X$numero" ] && break
    kill -0 "$servidor" 2>/dev/null || break
    sleep 0.1
  done
else
  # the server writes the number it took once it accepts connections
  mkfifo "$carpeta/numero"
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$carpeta/numero" >"$carpeta/xvfb.log" 2>&1 &
  servidor=$!
  read -r -t 20 numero <"$carpeta/numero"
fi
if [ -z "${numero:-}" ] || ! kill -0 "$servidor" 2>/dev/null; then
  echo "ConGestorDeVentanas: Xvfb did not start" >&2
  cat "$carpeta/xvfb.log" >&2
  exit 1
fi
export DISPLAY=":$numero"

# openbox with its own settings, so a user's configuration plays no part; the
# test program waits until it manages the screen
if [ -z "$sinGestor" ]; then
  HOME="$carpeta" XDG_CONFIG_HOME="$carpeta" openbox --sm-disable >"$carpeta/openbox.log" 2>&1 &
  gestor=$!
fi

# Under AddressSanitizer: the keyboard library of Qt's X platform (xkbcommon)
# duplicates names with strndup from reply buffers that hold no terminating
# zero, which strndup allows; strict string checks read on to a zero anyway.
if [ -n "${ASAN_OPTIONS:-}" ]; then
  export ASAN_OPTIONS="$ASAN_OPTIONS:strict_string_checks=0"
fi
QT_QPA_PLATFORM=xcb "$@"
estado=$?
if [ "$estado" -ne 0 ] && [ -n "$gestor" ] && ! kill -0 "$gestor" 2>/dev/null; then
  cat "$carpeta/openbox.log" >&2
fi
exit "$estado"
