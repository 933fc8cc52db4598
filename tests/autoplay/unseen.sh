#!/usr/bin/env bash
# The autopilot plays on what a player sees: values a player cannot see do not change how it plays. A copy of the
# assets changes one such value at a time (where the change leaves the game itself as it was for this run) and the
# recorded inputs must stay the same, input for input.
# Usage: unseen.sh MOUSEGAME ASSETS
set -u
game=$1 assets=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fails=0
# scene | skill | file below assets/ | text | replaced by | what a player cannot see
while IFS='|' read -r scene skill file from to what; do
  [ -z "$scene" ] && continue
  rm -rf "$tmp/assets" && cp -r "$assets" "$tmp/assets"
  grep -qF -- "$from" "$tmp/assets/$file" || { echo "FAIL: $file holds no $from"; fails=$((fails + 1)); continue; }
  sed -i "s/$from/$to/g" "$tmp/assets/$file"
  "$game" --headless --autoplay --scene "$scene" --skill "$skill" --record "$tmp/a.mg" >/dev/null
  "$game" --headless --autoplay --scene "$scene" --skill "$skill" --record "$tmp/b.mg" --assets "$tmp/assets" >/dev/null
  if ! cmp -s "$tmp/a.mg" "$tmp/b.mg"; then
    echo "FAIL: level $scene $skill plays otherwise when only $what changes"
    diff "$tmp/a.mg" "$tmp/b.mg" | head -5
    fails=$((fails + 1))
  fi
done <<TABLE
9|expert|scenes/Level9.json|"Attack": 1.5|"Attack": 1.2|the cat's catch distance (it is never reached)
12|novice|scenes/Level12.json|"Attack": 1.5|"Attack": 1.3|the cats' catch distance (it is never reached)
TABLE
[ "$fails" -eq 0 ] && echo "unseen values leave the play as it was"
exit "$fails"
