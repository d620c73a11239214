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

# One picture per window and skin, as the look check opens them (the check's faults, if any,
# are printed but do not stop the pictures).
shots="$build/shots"
mkdir -p "$shots"
for test in look_tarnel_test look_palvane_test; do
  if [ -x "$build/tests/look/$test" ]; then
    QT_QPA_PLATFORM="offscreen:configfile=$src/tests/look/screen.json" TARNEL_LOOK_SHOTS="$shots" \
      timeout 120 "$build/tests/look/$test" > "$work/$test.log" 2>&1 || grep -E "FAIL|QWARN" "$work/$test.log" | grep -v propagateSizeHints || true
  fi
done

unset QT_QPA_PLATFORM
# The main window on a real X server, as a user first sees it and wide, in both skins.
user="$TARNEL_USER_DATA_DIR/kavrel/Tarnel!"
mkdir -p "$user"
for skin in Default Dark; do
  for width in 905 1600; do
    rm -f "$HOME/.config/Kavrel/Tarnel.conf" "$XDG_CONFIG_HOME/Kavrel/Tarnel.conf"
    printf '%s' "$skin" > "$user/LastUsed.style"
    TARNEL_SCREENSHOT="$shots/xvfb-main-$width-$(echo "$skin" | tr 'A-Z' 'a-z').png" TARNEL_SCREENSHOT_WIDTH="$width" \
      timeout 60 xvfb-run -a -s "-screen 0 1920x1080x24" "$build/editor/Tarnel" "$sample" || true
  done
done
echo "wrote $(ls "$shots" | wc -l) pictures into $shots"
