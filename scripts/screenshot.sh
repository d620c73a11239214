#!/usr/bin/env bash
# Starts Tarnel (and Palvane when built) under a virtual X server with a sample document and writes
# a PNG of each window into the build folder.
set -euo pipefail
build="$(cd "${1:-build}" && pwd)"
src="$(cd "$(dirname "$0")/.." && pwd)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
# A home of its own: no settings, session or running instance of the user's are touched.
export HOME="$work/home" XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/runtime"
export TARNEL_USER_DATA_DIR="$work/data" TARNEL_COMMON_DATA_DIR="$work/common"
styles="$TARNEL_COMMON_DATA_DIR/kavrel/Tarnel!"
mkdir -p "$HOME" "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$styles"
chmod 700 "$XDG_RUNTIME_DIR"
cp "$src"/resources/styles/*.ustyle "$styles/" 2>/dev/null || true

sample="$work/sample.cpp"
cat > "$sample" <<'CPP'
// Kavrel Tarnel! sample document
#include <iostream>

int main()
{
    const char *greeting = "Hello, world";
    for (int i = 0; i < 3; ++i)
        std::cout << greeting << ' ' << i << '\n';
    return 0;
}
CPP

unset QT_QPA_PLATFORM
TARNEL_SCREENSHOT="$build/screenshot-tarnel.png" timeout 60 xvfb-run -a -s "-screen 0 1280x900x24" \
  "$build/editor/Tarnel" "$sample"
echo "wrote $build/screenshot-tarnel.png"

if [ -x "$build/style-editor/Palvane" ]; then
  TARNEL_SCREENSHOT="$build/screenshot-palvane.png" timeout 60 xvfb-run -a -s "-screen 0 1280x900x24" \
    "$build/style-editor/Palvane" || true
  [ -f "$build/screenshot-palvane.png" ] && echo "wrote $build/screenshot-palvane.png"
fi
