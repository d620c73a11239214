#!/usr/bin/env bash
# Runs every benchmark program of the build RUNS times (default 5) and prints one table at the end.
# Each program measures a figure and its reference in the same run, one after the other, and prints
#   name: figure unit (ratio r x reference "what": reference unit ...)
# so that the runs alternate project and reference; the table gives min and median of both sides and
# of their ratio (project / reference, taken run by run).
set -uo pipefail
shopt -s extglob
build="${1:-build}"
runs="${RUNS:-5}"
only="${BENCH:-*}" # e.g. BENCH='@(editor_*|surface_*)' runs those programs alone
status=0
rows=$(mktemp)
trap 'rm -f "$rows"' EXIT
started=$(date +%s)
for ((run = 1; run <= runs; ++run)); do
  for b in "$build"/bench/bench_$only; do
    [ -f "$b" ] && [ -x "$b" ] || continue
    begin=$(date +%s%N)
    out=$("$b" 2>/dev/null) || status=1
    if [ "$run" -eq 1 ]; then
      echo "== $(basename "$b") ($(( ($(date +%s%N) - begin) / 1000000 )) ms)"
      echo "$out"
    fi
    printf '%s\n' "$out" | sed -n 's/^\(.*\): \([0-9.]*\) \([a-zA-Z]*\) (ratio [0-9.]* x reference "\(.*\)": \([0-9.]*\) [a-zA-Z]*.*$/\1\t\2\t\3\t\4\t\5/p' >> "$rows"
  done
done
echo
echo "== $runs runs of each figure in $(( $(date +%s) - started )) s: min and median; ratio = project / reference, run by run"
awk -F'\t' '
function median(list, n,   a, i, j, t, k) {
  k = split(list, a, " ")
  for (i = 2; i <= k; ++i) { t = a[i] + 0; for (j = i - 1; j >= 1 && a[j] + 0 > t; --j) a[j + 1] = a[j]; a[j + 1] = t }
  return k % 2 ? a[(k + 1) / 2] : (a[k / 2] + a[k / 2 + 1]) / 2
}
function minOf(list,   a, i, k, m) {
  k = split(list, a, " "); m = a[1] + 0
  for (i = 2; i <= k; ++i) if (a[i] + 0 < m) m = a[i] + 0
  return m
}
{
  key = $1
  if (!(key in unit)) { order[++count] = key; unit[key] = $3; ref[key] = $4 }
  ours[key] = ours[key] " " $2; theirs[key] = theirs[key] " " $5
  if ($5 + 0 > 0) ratio[key] = ratio[key] " " ($2 / $5)
}
END {
  printf "%-72s %-5s %12s %12s %12s %12s %9s %9s  %s\n", "figure", "unit", "min", "median", "ref min", "ref median", "ratio min", "ratio med", "reference"
  for (i = 1; i <= count; ++i) {
    k = order[i]
    printf "%-72s %-5s %12.6g %12.6g %12.6g %12.6g %9.3f %9.3f  %s\n", substr(k, 1, 72), unit[k], minOf(ours[k]), median(ours[k]),
           minOf(theirs[k]), median(theirs[k]), minOf(ratio[k]), median(ratio[k]), ref[k]
  }
}' "$rows"
exit $status
