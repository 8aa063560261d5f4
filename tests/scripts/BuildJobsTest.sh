#!/usr/bin/env bash
# scripts/build builds with as many jobs as CMAKE_BUILD_PARALLEL_LEVEL says, and
# with every core without it, in a fresh build folder and in a configured one.
# A stand-in cmake on PATH records how it is called.
set -euo pipefail
script=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/bin"
cat > "$tmp/bin/cmake" <<'STUB'
#!/usr/bin/env bash
echo "$*" >> "$CMAKE_LLAMADAS"
STUB
chmod +x "$tmp/bin/cmake"
export PATH="$tmp/bin:$PATH" CMAKE_GENERATOR=Ninja
fallos=0
caso() { # name, expected -j value, then the environment to build with
  local nombre=$1 esperado=$2
  shift 2
  : > "$tmp/llamadas"
  env "$@" CMAKE_LLAMADAS="$tmp/llamadas" bash "$script" >/dev/null
  local builds mal
  builds=$(grep -c -- '--build' "$tmp/llamadas" || true)
  mal=$(grep -- '--build' "$tmp/llamadas" | grep -vc -- "-j$esperado\( \|$\)" || true)
  if [ "$builds" -eq 0 ] || [ "$mal" -ne 0 ]; then
    echo "FAIL $nombre: expected -j$esperado in every build, cmake was called as:"
    sed 's/^/  /' "$tmp/llamadas"
    fallos=$((fallos + 1))
  else
    echo "ok $nombre"
  fi
}
fresco=$tmp/fresco
configurado=$tmp/configurado
mkdir -p "$configurado"
echo "CMAKE_GENERATOR:INTERNAL=Ninja" > "$configurado/CMakeCache.txt"
caso "fresh folder, level 2" 2 BUILD_DIR="$fresco" CMAKE_BUILD_PARALLEL_LEVEL=2
caso "configured folder, level 3" 3 BUILD_DIR="$configurado" CMAKE_BUILD_PARALLEL_LEVEL=3
caso "configured folder, no level" "$(nproc)" -u CMAKE_BUILD_PARALLEL_LEVEL BUILD_DIR="$configurado"
exit $fallos
