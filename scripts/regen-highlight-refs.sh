#!/bin/sh
# Rewrites the highlighter golden references from the current tokenizers.
# Run it only after a deliberate change of tokenizing, then review the diff before committing.
set -e
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-hllangs}
cmake --build "$build" --target highlightgolden_test
QT_QPA_PLATFORM=offscreen TARNEL_REGEN_HIGHLIGHT_REFS=1 "$build/tests/highlighters/highlightgolden_test"
git -C "$root" status --short -- tests/highlighters/data/reference
