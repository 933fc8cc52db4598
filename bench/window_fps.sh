#!/usr/bin/env bash
# Frames per second of the windowed game in a level at 1280x720, drawn by Mesa's software renderer on a virtual
# display (the slowest machine the game expects: no graphics card at all). Runs the level for a number of frames
# without waiting for the display and prints the game's own count, "frames N in T s: F fps (...)", which includes
# the first frames (shaders, meshes and glyphs are made on first use). The target is at least 60.
#   bench/window_fps.sh [GAME] [SCENE] [FRAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
game=${1:-build/mousegame}
scene=${2:-Level1}
frames=${3:-600}
script=$(mktemp)
trap 'rm -f "$script"' EXIT
printf 'frames %s\n' "$frames" > "$script"
LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy xvfb-run -a -s "-screen 0 1280x720x24" \
  "$game" --store :memory: --scene "$scene" --script "$script" --fps
