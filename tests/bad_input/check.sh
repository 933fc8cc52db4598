#!/usr/bin/env bash
# Runs one bad-input script headless and checks that the game refuses it the usual way: exit 2, with the message
# of the script's first line ("# refused: TEXT") after the script's file name and line.
# usage: check.sh MOUSEGAME SCRIPT
set -u
game=$1 script=$2
expected=$(sed -n '1s/^# refused: //p' "$script")
if [ -z "$expected" ]; then
    echo "check.sh: $script does not start with '# refused: TEXT'" >&2
    exit 1
fi
output=$("$game" --headless --script "$script" --store :memory: --seed 1 2>&1)
rc=$?
echo "$output"
if [ "$rc" -ne 2 ]; then
    echo "check.sh: expected exit 2, got $rc" >&2
    exit 1
fi
if ! grep -qF -- "$script:" <<<"$output" || ! grep -qF -- "$expected" <<<"$output"; then
    echo "check.sh: expected the message: $expected" >&2
    exit 1
fi
