#!/usr/bin/env bash
# Puts the shipped style files into the all-users data folder, where the styles gallery lists them,
# and prints the base folder that the programs must be given as TARNEL_COMMON_DATA_DIR.
# As root the folder is /usr/local/share/kavrel/Tarnel!, made writable for every user so that Palvane
# can save styles there, with the sticky bit as /tmp has it: a user may replace or remove only styles
# of their own, so nobody can swap another user's style (or a shipped one) for a link. A user who
# cannot write there gets a folder of their own instead ($XDG_DATA_HOME/kavrel-common, by default
# ~/.local/share/kavrel-common), which `make run` passes on.
set -euo pipefail
cd "$(dirname "$0")/.."
base="${TARNEL_COMMON_DATA_DIR:-/usr/local/share}"
dest="$base/kavrel/Tarnel!"
if ! { mkdir -p "$dest" 2>/dev/null && [ -w "$dest" ]; }; then
  if [ -n "${TARNEL_COMMON_DATA_DIR:-}" ]; then
    echo "Cannot write to $dest." >&2
    exit 1
  fi
  base="${XDG_DATA_HOME:-$HOME/.local/share}/kavrel-common"
  dest="$base/kavrel/Tarnel!"
  mkdir -p "$dest"
  echo "No write access to /usr/local/share: the shipped styles go to $dest instead." >&2
fi
if [ "$(id -u)" -eq 0 ] && [ "$base" = /usr/local/share ]; then
  chmod 1777 "$dest"
fi
shopt -s nullglob
for f in resources/styles/*.ustyle; do
  # Whatever is there already stays, a link included: copying onto a link would write where it leads.
  target="$dest/$(basename "$f")"
  [ -e "$target" ] || [ -L "$target" ] || cp "$f" "$target"
done
echo "$base"
