#!/usr/bin/env bash
# Whole-process time of rendering report 07 (a company's balance) to PDF with the
# headless runner on the sample database: median of 5 runs, after one warm-up.
#   bash bench/report07.sh [company id]   (after scripts/build)
set -euo pipefail
cd "$(dirname "$0")/.."
BUILD_DIR=${BUILD_DIR:-build}
cia=${1:-1}
out=$(mktemp --suffix=.pdf)
trap 'rm -f "$out"' EXIT
run() { "$BUILD_DIR/tools/runreport/runreport" "$BUILD_DIR/deploy/Reportes/07.rep" "$out" "$cia" 2>/dev/null; }
run >/dev/null
times=()
for _ in 1 2 3 4 5; do
  start=$(date +%s.%N)
  run >/dev/null
  end=$(date +%s.%N)
  times+=("$(echo "$end - $start" | bc -l)")
done
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 3p)
# The password goes in the environment: unlike the command line, only its owner can read that.
rows=$(echo "select count(*) from balancesgral where ciaid = $cia;" |
       ISC_USER=sysdba ISC_PASSWORD=pinecrest \
       isql-fb -q "$BUILD_DIR/deploy/Datos/Data.fdb" 2>/dev/null | awk 'NF==1 && $1 ~ /^[0-9]+$/ {print $1}')
pages=$(pdfinfo "$out" | awk '/^Pages:/ {print $2}')
printf 'report 07, company %s: %s balance rows, %s pages\n' "$cia" "$rows" "$pages"
printf 'runs: %s\n' "${times[*]}"
printf 'report07-median-seconds: %.3f\n' "$median"
