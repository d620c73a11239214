#!/usr/bin/env bash
# Puts the shipped style files into the all-users data folder, where the styles gallery lists them.
# The folder is made writable for every user, so that Palvane can save styles there.
set -euo pipefail
cd "$(dirname "$0")/.."
base="${TARNEL_COMMON_DATA_DIR:-/usr/local/share}"
dest="$base/kavrel/Tarnel!"
if ! mkdir -p "$dest" 2>/dev/null; then
  echo "Cannot create $dest; run 'make run' once as root to install the styles." >&2
  exit 0
fi
[ "$(id -u)" -eq 0 ] && chmod a+rwx "$dest"
shopt -s nullglob
for f in resources/styles/*.ustyle; do
  [ -e "$dest/$(basename "$f")" ] || cp "$f" "$dest/"
done
