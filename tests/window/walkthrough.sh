#!/usr/bin/env bash
# Plays the windowed game through walkthrough.mg on a virtual display with Mesa's software renderer, answers its
# "echo DO ..." lines with real mouse and keyboard input (xdotool), then checks the screenshots: each shows
# something, and known buttons and panels show their colour where the scene places them. Short runs at phone,
# desktop and tablet sizes (and in portrait) check that the layout still fits; another takes a picture of every
# level at its start (start01..18.png, the goal card tapped away) and checks that no two of them show the same
# room. The screenshots stay in OUTDIR: the fight (bite.png, bitten.png, kill.png), the clear panel with "Next
# level", the roster with its coins, the gamepad's focus, and SIZE/hud.png and SIZE/grid.png for each size.
#   walkthrough.sh GAME CHECKER ASSETS OUTDIR
set -u

# Runs inside the virtual display: the game reads the script from this shell line by line. At an "echo DO ..."
# line the shell first waits until the game has run every line before it, then sends the input; the events wait in
# the display's queue until the next frames run.
drive() {
  local game=$1 checker=$2 assets=$3 script=$4
  coproc GAME { "$game" --store :memory: --seed 1 --script - 2>&1; }
  local pid=$GAME_PID to=${GAME[1]} from=${GAME[0]} n=0 line out x0 y0 x1 y1
  while IFS= read -r line; do
    set -- $line
    if [ "${1:-}" != echo ] || [ "${2:-}" != DO ]; then
      printf '%s\n' "$line" >&"$to"
      continue
    fi
    shift 2
    n=$((n + 1))
    printf 'echo SYNC %d\n' $n >&"$to"
    while IFS= read -r out <&"$from"; do
      [ "$out" = "SYNC $n" ] && break
      echo "$out"
    done
    echo "DO $*"
    case "$1" in
      click|drag)
        read -r x0 y0 x1 y1 < <("$checker" --where "$assets" "$2" "$3" 1280 720) || { echo "no place for $3"; continue; }
        local cy=$(( (y0 + y1) / 2 ))
        if [ "$1" = click ]; then
          xdotool mousemove $(( (x0 + x1) / 2 )) $cy click 1
        else
          xdotool mousemove $(awk -v a="$x0" -v b="$x1" -v t="$4" 'BEGIN { printf "%d", a + (b - a) * t }') $cy \
            mousedown 1 mousemove $(awk -v a="$x0" -v b="$x1" -v t="$5" 'BEGIN { printf "%d", a + (b - a) * t }') $cy \
            mouseup 1
        fi ;;
      key) xdotool key "$2" ;;
    esac
  done < "$script"
  exec {to}>&-
  while IFS= read -r out <&"$from"; do echo "$out"; done
  wait "$pid"
}
if [ "${1:-}" = --drive ]; then
  shift
  drive "$@"
  exit
fi

game=$1 checker=$2 assets=$3 out=$4
here=$(cd "$(dirname "$0")" && pwd)

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: no virtual display"
  exit 77
fi
if ! xvfb-run -a -s "-screen 0 1280x720x24" true >/dev/null 2>&1; then
  echo "the virtual display does not start"
  exit 77
fi
if ! command -v xdotool >/dev/null 2>&1; then
  echo "xdotool is missing (scripts/setup installs it)"
  exit 1
fi

rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy


echo "== walkthrough at 1280x720 =="
xvfb-run -a -s "-screen 0 1280x720x24" bash "$here/walkthrough.sh" --drive "$game" "$checker" "$assets" "$here/walkthrough.mg"
rc=$?
if [ $rc -ne 0 ]; then
  echo "the walkthrough failed (exit $rc)"
  exit 1
fi

echo "== portrait 720x1280 =="
printf 'frames 5\nscreenshot portrait.png\n' > portrait.mg
xvfb-run -a -s "-screen 0 1280x1280x24" "$game" --store :memory: --width 720 --height 1280 --script portrait.mg || exit 1

echo "== the level HUD and the level grid at phone, desktop and tablet sizes =="
for size in 2400x1080 1080x2400 1920x1080 1280x720 2048x1536; do
  mkdir -p "$size"
  printf 'frames 2\nclick /Canvas/Main/Play\nframes 2\nscreenshot %s/grid.png\nload Level4\nseconds 5\nscreenshot %s/hud.png\n' \
    "$size" "$size" > sizes.mg
  xvfb-run -a -s "-screen 0 2400x2400x24" "$game" --store :memory: --width "${size%x*}" --height "${size#*x}" \
    --script sizes.mg || exit 1
done

echo "== every level at its start =="
starts=()
for n in $(seq 1 18); do
  printf 'load %d\nseconds 1\nclick /Canvas/GoalCard\nframes 2\nscreenshot start%02d.png\n' "$n" "$n"
  starts+=("start$(printf %02d "$n").png")
done > starts.mg
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --store :memory: --seed 1 --script starts.mg || exit 1

fail=0
"$checker" --differ "${starts[@]}" || fail=1
check() { "$checker" "$assets" "$@" || fail=1; }
check menu.png Menu Canvas/Main/Play Canvas/Main/Quit
check levels.png Menu Canvas/Levels/Level1 Canvas/Levels/Back
check settings.png Menu Canvas/Settings/Back
check level.png Level1 Canvas/PlayScreen/PauseButton Canvas/PlayScreen/ShopButton
check pause.png Level1 Canvas/Pause/Resume Canvas/Pause/Menu
check clear.png Level1 Canvas/Clear Canvas/Clear/Levels Canvas/Clear/Restart Canvas/Clear/Next
check pause_focus.png Level1 Canvas/Pause/Menu Canvas/Pause/Levels
check roster.png Menu Canvas/Characters/Next Canvas/Characters/Back
check bite.png TestFight Canvas/PlayScreen/PauseButton Canvas/Attack/Boost
check bitten.png TestFight Canvas/PlayScreen/ShopButton
check kill.png TestFight Canvas/PlayScreen/PauseButton
for size in 2400x1080 1080x2400 1920x1080 1280x720 2048x1536; do
  check "$size/hud.png" Level4 Canvas/PlayScreen/PauseButton Canvas/PlayScreen/ShopButton Canvas/PlayScreen/VideoButton \
    Canvas/Attack/Boost
  check "$size/grid.png" Menu Canvas/Levels/Level1 Canvas/Levels/Back
done
check portrait.png Menu Canvas/Main/Play Canvas/Main/Quit
# The banner shows in this shot: the menu lays out above its strip (80 pixels at the bottom at this size).
SHOT_RESERVED_BOTTOM=80 check ad_native.png Menu Canvas/Main/NativeAd/Badge
check ad_banner.png Menu
check ad_interstitial.png Menu
check ad_interstitial_close.png Menu
check ad_rewarded.png Menu
check ad_reward.png Menu
check cast.png TestCast Mouse Rat Hedgehog Cat Cheese Water Coin
exit $fail
