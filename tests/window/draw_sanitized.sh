#!/usr/bin/env bash
# The window's drawing under the address and undefined-behaviour sanitizers (float-to-int overflow included): the
# game of the fuzz preset draws draw_extremes.mg on a virtual display with Mesa's software renderer; any report,
# or an exit other than 0, fails it. Screenshots and the log stay in OUTDIR. .ci/run runs it after scripts/sanitize.
#   tests/window/draw_sanitized.sh [GAME] [OUTDIR]     (default build-fuzz/mousegame, build-fuzz/draw)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
game=$(realpath "${1:-$root/build-fuzz/mousegame}")
out=${2:-$root/build-fuzz/draw}
command -v xvfb-run >/dev/null 2>&1 || { echo "draw_sanitized: xvfb-run is not installed" >&2; exit 1; }
rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
# No leak check: the GL driver Mesa loads and unloads leaves allocations behind that no stack names (the headless
# runs of scripts/sanitize check the game's own leaks).
export ASAN_OPTIONS=detect_leaks=0:abort_on_error=0:exitcode=86
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:exitcode=87
start=$(date +%s)
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --store :memory: --seed 1 --assets "$root/assets" \
  --script "$here/draw_extremes.mg" >log.txt 2>&1
rc=$?
if [ $rc -ne 0 ] || grep -qE "runtime error:|ERROR: (Address|Leak)Sanitizer" log.txt; then
  echo "draw_sanitized: FAILED (exit $rc); see $out/log.txt" >&2
  grep -E -A12 "runtime error:|ERROR: (Address|Leak)Sanitizer" log.txt | head -40 >&2 || tail -30 log.txt >&2
  exit 1
fi
echo "draw_sanitized: the window drew every level and the extremes clean in $(( $(date +%s) - start )) s"
