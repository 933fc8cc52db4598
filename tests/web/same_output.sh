#!/usr/bin/env bash
# A scenario in the browser build under node: it must pass, and print exactly what the desktop build prints for
# it (when the desktop build is there: build/mousegame).
# Usage: same_output.sh WEB_GAME_JS DESKTOP_GAME SCRIPT
set -uo pipefail
web=$1 desktop=$2 script=$3
args=(--headless --script "$script" --store :memory: --seed 1)
web_out=$(node --no-experimental-fetch --stack-size=4000 "$web" "${args[@]}" 2>&1)
web_rc=$?
if [ $web_rc -ne 0 ]; then
  printf '%s\n' "$web_out"
  echo "FAIL: the browser build exits $web_rc on $script"
  exit 1
fi
if [ ! -x "$desktop" ]; then
  echo "(no desktop build at $desktop: only the browser build's run is checked)"
  exit 0
fi
desktop_out=$("$desktop" "${args[@]}" 2>&1)
if [ "$web_out" != "$desktop_out" ]; then
  diff <(printf '%s\n' "$desktop_out") <(printf '%s\n' "$web_out") | head -40
  echo "FAIL: the browser build prints otherwise than the desktop build on $script (< desktop, > browser)"
  exit 1
fi
