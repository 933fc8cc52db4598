#!/usr/bin/env bash
# Every command the README and the docs show runs as written: each runnable `build/mousegame ...` line, the
# scripts and presets they name, and the console example of docs/console.md.
#   tests/docs_commands.sh SOURCE_DIR GAME
set -uo pipefail
src=${1:?source dir}
game=${2:?the game binary}
cd "$src" || exit 2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export XDG_DATA_HOME=$work/data  # a run "as written" keeps its progress away from the user's
failed=0
fail() { echo "FAIL $*"; failed=1; }

docs=(README.md docs/*.md)
# Indented code lines that run the game; lines with placeholders ([OPTION], FILE, N|NAME) are synopses, not commands.
while IFS= read -r line; do
  cmd=${line#"${line%%[![:space:]]*}"}
  cmd=${cmd%%#*}
  case $cmd in *'['*|*FILE*|*'|'*|*' N '*|*' N') continue ;; esac
  out=$(cd "$src" && timeout 300 bash -c "${cmd/build\/mousegame/$game}" 2>&1 </dev/null)
  rc=$?
  [ $rc -eq 0 ] || fail "\"$cmd\" exited $rc: $(printf '%s' "$out" | tail -3)"
done < <(grep -hE '^    +build/mousegame ' "${docs[@]}")

# Scripts named anywhere in the docs exist.
for s in $(grep -ohE '\bscripts/[A-Za-z0-9_.-]+' "${docs[@]}" | sort -u); do
  [ -e "$s" ] || fail "the docs name $s, which does not exist"
done
# Presets named in a command exist.
for p in $(grep -ohE -- '--preset [A-Za-z0-9_-]+' "${docs[@]}" | awk '{print $2}' | sort -u); do
  grep -q "\"name\": \"$p\"" CMakePresets.json || fail "the docs name the preset $p, which CMakePresets.json lacks"
done
# The console example runs as a script.
awk '/^## Example/{on=1; next} /^## /{on=0} on && /^    /{sub(/^    /, ""); print}' docs/console.md > "$work/example.mg"
if [ -s "$work/example.mg" ]; then
  out=$("$game" --headless --store :memory: --script "$work/example.mg" 2>&1 </dev/null) ||
    fail "the console example of docs/console.md: $(printf '%s' "$out" | tail -3)"
else
  fail "docs/console.md has no example"
fi
[ $failed -eq 0 ] && echo "docs: every command shown runs as written"
exit $failed
