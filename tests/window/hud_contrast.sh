#!/usr/bin/env bash
# Every HUD text reads on every floor. Each level is seen from above (the follow camera raised over the mouse, so
# the floor fills the view) with its HUD hidden, and the brightest and the darkest of the 18 floors are picked by
# their mean luminance; then the HUD is taken over those two floors at the five screen sizes, and each text (the
# clock, the kills and coins with their captions, "Map", the bars' captions, the buttons' labels) must keep WCAG's
# 4.5:1 against what lies just outside its letters. The pictures stay in OUTDIR.
#   hud_contrast.sh GAME CHECKER ASSETS OUTDIR
set -u
game=$1 checker=$2 assets=$3 out=$4

if ! command -v xvfb-run >/dev/null 2>&1; then
  echo "xvfb-run is not installed: no virtual display"
  exit 77
fi
if ! xvfb-run -a -s "-screen 0 1280x720x24" true >/dev/null 2>&1; then
  echo "the virtual display does not start"
  exit 77
fi
rm -rf "$out" && mkdir -p "$out" && cd "$out" || exit 1
export LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy

# A level at its start, the goal card tapped away, the camera raised over the mouse looking down at the floor.
above() {
  printf 'load %d\nseconds 1\nclick /Canvas/GoalCard\n' "$1"
  printf 'set @CameraFollow.height 5\nset @CameraFollow.distance 1.2\nset @CameraFollow.smoothing 0\nframes 3\n'
}

# No banner: the HUD lays out over the whole screen, as the checker lays it out.
nobanner='set AdNetworkSettings::failBanner true\n'

echo "== the 18 floors =="
printf "$nobanner" > floors.mg
for n in $(seq 1 18); do
  above "$n"
  printf 'set /Canvas.active false\nframes 1\nscreenshot floor%02d.png\n' "$n"
done >> floors.mg
xvfb-run -a -s "-screen 0 1280x720x24" "$game" --assets "$assets" --store :memory: --seed 1 --width 640 --height 360 --script floors.mg \
  >/dev/null || exit 1
"$checker" --luminance floor*.png | sort -k2 -g > floors.txt || exit 1
cat floors.txt
darkest=$(head -1 floors.txt | sed 's/floor0*\([0-9]*\).png.*/\1/')
brightest=$(tail -1 floors.txt | sed 's/floor0*\([0-9]*\).png.*/\1/')
echo "brightest floor: level $brightest, darkest: level $darkest"

texts=(TimerBar KillsLabel Kills CoinsLabel Coins Map/Label Life/Label Shield/Label Energy/Label ShopButton/Label
       VideoButton/Label)
fail=0
for size in 2400x1080 1080x2400 1920x1080 1280x720 2048x1536; do
  mkdir -p "$size"
  printf "$nobanner" > hud.mg
  for n in "$brightest" "$darkest"; do
    above "$n"
    printf 'screenshot %s/hud%02d.png\n' "$size" "$n"
  done >> hud.mg
  xvfb-run -a -s "-screen 0 2400x2400x24" "$game" --assets "$assets" --store :memory: --seed 1 --width "${size%x*}" \
    --height "${size#*x}" --script hud.mg >/dev/null || exit 1
  for n in "$brightest" "$darkest"; do
    "$checker" --contrast "$assets" "Level$n" "$size/hud$(printf %02d "$n").png" \
      "${texts[@]/#/Level/Canvas/PlayScreen/}" || fail=1
  done
done
exit $fail
