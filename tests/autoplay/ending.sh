#!/usr/bin/env bash
# The end of the game as a player reaches it: the autopilot plays the last level through to its clear with a
# player's inputs only, and what follows is the player's wait on the clear panel. The game goes home to the menu's
# ending with the mouse played beside its mate, the stars the visit earned and the coins it brought in, and leaves
# it for the main menu. Usage: ending.sh MOUSEGAME
set -u
game=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
played=$("$game" --headless --autoplay --scene 18 --skill novice --seed 1 --record "$tmp/run.mg") || { echo "FAIL: autoplay exit $?"; exit 1; }
echo "played: $played"
stars=$(echo "$played" | sed -nE 's/.* ([123]) stars?,.*/\1/p')
[[ "$played" == *": cleared,"* && -n "$stars" ]] || { echo "FAIL: the last level was not cleared"; exit 1; }
{
  cat "$tmp/run.mg"
  echo "expect /Canvas/Clear/Home.active == true"
  echo "seconds 3"
  echo "expect scene.name == \"Menu\""
  echo "expect /Canvas/Ending.active == true"
  echo "expect /Canvas/Ending/Title.Text.text == \"You made it home!\""
  echo "expect EndingPanel::lastStars == $stars"
  for n in 1 2 3; do
    echo "expect /Canvas/Ending/Visit/Star$n.active == $([ "$n" -le "$stars" ] && echo true || echo false)"
  done
  echo "expect /Showcase/Mouse0.active == true"
  echo "expect /Showcase/Mate.active == true"
  echo "get pref:Score"
  echo "get /Canvas/Ending/Visit/Earned.Text.text"
  echo "click /Canvas/Ending/Menu"
  echo "frames 1"
  echo "expect /Canvas/Main.active == true"
  echo "expect /Showcase/Mate.active == false"
} > "$tmp/ending.mg"
out=$("$game" --headless --scene 18 --seed 1 --store :memory: --script "$tmp/ending.mg") || { echo "$out"; echo "FAIL: the ending, exit $?"; exit 1; }
echo "$out"
# A fresh store: the balance is what the visit brought in (the novice buys nothing), and the ending says so.
score=$(echo "$out" | sed -nE 's/^pref:Score = (.*)$/\1/p')
earned=$(echo "$out" | sed -nE 's/^.*Earned\.Text\.text = "(.*)"$/\1/p')
[ "$earned" = "+$score coins" ] || { echo "FAIL: the ending says \"$earned\" for a visit that brought in $score coins"; exit 1; }
