#!/usr/bin/env bash
# The game refuses a --store it must not touch, and a second game on a store in use, with exit 2 and a message;
# what was there stays as it was, and the first game's progress is kept.
#   refusals.sh MOUSEGAME
set -u
game=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# refused PATH WORDS: the game started on PATH exits 2 and says WORDS about PATH.
refused() {
  local out code
  out=$("$game" --headless --store "$1" </dev/null 2>&1)
  code=$?
  [ "$code" = 2 ] || fail "--store $1: exit $code, not 2"
  case "$out" in *"'$1' $2"*) ;; *) fail "--store $1 said: $out" ;; esac
}

mkdir saves && echo "dear mouse" >saves/letter.txt
mkfifo pipe
refused "$work/saves" "is a folder"
refused "$work/pipe" "is a FIFO"
[ "$(cat saves/letter.txt)" = "dear mouse" ] && [ -p pipe ] || fail "a refused path was changed"
[ -z "$(ls | grep broken)" ] || fail "something was moved aside: $(ls)"

# A first game plays on a store; a second one started meanwhile is turned away and the first keeps its reward.
coproc FIRST { "$game" --headless --store "$work/progress.db" --script - 2>&1; }
echo "set pref:Score 4242" >&"${FIRST[1]}"
echo "frames 1" >&"${FIRST[1]}"
echo "echo ready" >&"${FIRST[1]}"
read -r -t 20 line <&"${FIRST[0]}"
[ "$line" = ready ] || fail "the first game did not start: $line"
refused "$work/progress.db" "is in use by another game"
echo "set pref:Score 4292" >&"${FIRST[1]}"
exec {FIRST[1]}>&-
wait "$FIRST_PID" || fail "the first game ended with exit $?"
echo 'expect pref:Score == 4292' >check.mg
"$game" --headless --store "$work/progress.db" --script check.mg || fail "the first game's progress was lost"

[ "$failures" = 0 ] && echo "refusals: every refusal left things as they were"
exit $((failures > 0))
