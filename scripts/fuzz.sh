#!/usr/bin/env bash
# Builds the fuzz harnesses with clang and runs each for FUZZ_SECONDS (default 60), printing executions and findings.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-fuzz
seconds="${FUZZ_SECONDS:-60}"
CC=clang CXX=clang++ cmake -S . -B $build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTARNEL_FUZZ=ON \
  -DCMAKE_CXX_FLAGS="-fsanitize=fuzzer-no-link,address,undefined"
cmake --build $build --target fuzzers
mkdir -p $build/corpus
for f in $build/fuzz/fuzz_*; do
  [ -x "$f" ] || continue
  name=$(basename "$f")
  mkdir -p "$build/corpus/$name"
  seeds="fuzz/seeds/${name#fuzz_}"
  echo "== $name"
  "$f" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 "$build/corpus/$name" $( [ -d "$seeds" ] && echo "$seeds" ) 2>&1 | grep -E '^(#[0-9]+.*DONE|Done|==.*ERROR|SUMMARY)' || true
done
