#!/usr/bin/env bash
# A recorded autoplay run is a console script of player inputs only, and playing it back gives the same outcome
# line. Usage: replay.sh MOUSEGAME SCENE SKILL [KIND...] (KIND: an input the run must hold, e.g. click, down)
set -u
game=$1 scene=$2 skill=$3
shift 3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
played=$("$game" --headless --autoplay --scene "$scene" --skill "$skill" --record "$tmp/run.mg") || { echo "FAIL: autoplay exit $?"; exit 1; }
replayed=$("$game" --headless --replay "$tmp/run.mg") || { echo "FAIL: replay exit $?"; exit 1; }
echo "played:   $played"
echo "replayed: $replayed"
[ "$played" = "$replayed" ] || { echo "FAIL: the replay ended otherwise"; exit 1; }
# The machine-readable outcome says what the sentence says.
json=$("$game" --headless --replay "$tmp/run.mg" --json) || { echo "FAIL: replay --json exit $?"; exit 1; }
echo "json:     $json"
python3 - "$replayed" "$json" <<'PY' || exit 1
import json, sys
sentence, o = sys.argv[1], json.loads(sys.argv[2])
stars = "%d star%s" % (o["stars"], "" if o["stars"] == 1 else "s")
want = "%s %s: %s, %.1f s left of %g, %s, health %.2f, %.1f s played" % (
    o["scene"], o["skill"], o["outcome"], o["timeLeft"], o["limit"], stars, o["health"], o["played"])
if want != sentence or not isinstance(o["kills"], int):
    sys.exit("FAIL: the JSON outcome %s does not say \"%s\"" % (sys.argv[2], sentence))
PY
# Nothing but the head, the frame time, frames and the inputs a player has.
other=$(grep -vE '^(# |dt [0-9.e-]+$|frames [0-9]+$|axis (Horizontal|Vertical) -?[0-9.]+$|(click|down|up) [/@])' "$tmp/run.mg")
[ -z "$other" ] || { echo "FAIL: the recording holds more than inputs:"; echo "$other" | head; exit 1; }
for kind in "$@"; do
  grep -q "^$kind " "$tmp/run.mg" || { echo "FAIL: the run holds no $kind"; exit 1; }
done
# It is a console script like any other: it runs with the scene and seed of its head.
"$game" --headless --scene "$scene" --seed 1 --store :memory: --script "$tmp/run.mg" || { echo "FAIL: as a script, exit $?"; exit 1; }
