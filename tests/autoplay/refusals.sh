#!/usr/bin/env bash
# Bad autoplay command lines and unreadable recordings are refused with exit status 2 and a message naming the
# fault. Usage: refusals.sh MOUSEGAME
set -u
game=$1
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
printf 'frames 1\n' > "$tmp/plain.mg"
printf '# mousegame autoplay recording\n# scene 4\n# dt 0.0166\nframes 1\n' > "$tmp/noseed.mg"
printf '# mousegame autoplay recording\n# scene 4\n# seed x1\n# dt 0.0166\n' > "$tmp/badseed.mg"
printf '# mousegame autoplay recording\n# scene 4\n# seed 1\n# dt 0.0166\naxis Vertical 1\nfly away\n' > "$tmp/badline.mg"
fails=0
# args | what the message must say
while IFS='|' read -r args want; do
  [ -z "$args" ] && continue
  out=$(eval "\"$game\" $args" 2>&1 </dev/null); code=$?
  if [ "$code" -ne 2 ] || ! grep -qF -- "$want" <<<"$out"; then
    echo "FAIL: mousegame $args -> exit $code, wanted 2 and \"$want\"; printed: $out"
    fails=$((fails + 1))
  fi
done <<EOF2
--autoplay --scene 4|--autoplay needs --headless
--headless --autoplay --skill wizard|--skill wizard: expected novice, expert or naive
--headless --skill expert|--skill needs --autoplay
--headless --record $tmp/out.mg|--record FILE needs --autoplay
--headless --json|--json needs --autoplay or --replay
--headless --autoplay --script $tmp/plain.mg|--script does not go with --autoplay
--headless --autoplay --scene 0|has no level controller
--replay $tmp/plain.mg|--replay needs --headless
--headless --replay $tmp/missing.mg|cannot read the recording $tmp/missing.mg
--headless --replay $tmp|cannot read the recording $tmp
--headless --replay $tmp/plain.mg|plain.mg:1: not an autoplay recording
--headless --replay $tmp/noseed.mg|the head names no seed
--headless --replay $tmp/badseed.mg|the seed x1 is not a whole number
--headless --replay $tmp/badline.mg|badline.mg:6: unknown command "fly"
--headless --replay $tmp/noseed.mg --scene 3|--replay takes its scene, seed and frame time from the recording
EOF2
[ "$fails" -eq 0 ] && echo "all refusals hold"
exit "$fails"
