#!/usr/bin/env bash
# Runs every benchmark program of the build and prints its figures.
# Each program measures its own reference in the same run and prints "name: figure (ratio x reference)".
set -uo pipefail
build="${1:-build}"
status=0
for b in "$build"/bench/bench_*; do
  [ -f "$b" ] && [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  "$b" || status=1
done
exit $status
