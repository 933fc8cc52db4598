#!/usr/bin/env bash
# Fetches the Debian source packages the browser build compiles with emscripten, into $1 (the cache folder):
# $1/src/NAME holds each unpacked source tree. The source lines are derived at run time from this machine's own
# apt sources (each "deb" entry read again as "deb-src"); apt runs with private lists and options only, so nothing
# system-wide changes. Safe to run again: a package already unpacked is kept.
set -euo pipefail
cache=$(realpath -m "$1")
shift
packages=("$@")

apt_dir=$cache/apt
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/archives/partial" "$cache/src"

todo=()
for p in "${packages[@]}"; do
  [ -e "$cache/src/$p/.unpacked" ] || todo+=("$p")
done
[ ${#todo[@]} -eq 0 ] && exit 0

# The machine's own entries, one-line and deb822 alike, as source entries.
: > "$apt_dir/sources.list"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] || continue
  sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >> "$apt_dir/sources.list"
done
rm -f "$apt_dir/sources.list.d/"*.sources
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] || continue
  sed 's/^Types:.*/Types: deb-src/' "$f" > "$apt_dir/sources.list.d/$(basename "$f")"
done
opts=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache::Archives=$apt_dir/archives"
  -o "Dir::Cache=$apt_dir"
  -o "APT::Sandbox::User=root"
)
if [ ! -e "$apt_dir/lists/.fresh" ]; then
  apt-get "${opts[@]}" update -q >/dev/null
  touch "$apt_dir/lists/.fresh"
fi
for p in "${todo[@]}"; do
  work=$cache/src/.get-$p
  rm -rf "$work" && mkdir -p "$work"
  (cd "$work" && apt-get "${opts[@]}" source -q "$p" >/dev/null)
  tree=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n 1)
  [ -n "$tree" ] || { echo "web: the source package $p unpacked nothing" >&2; exit 1; }
  rm -rf "$cache/src/$p"
  mv "$tree" "$cache/src/$p"
  rm -rf "$work"
  touch "$cache/src/$p/.unpacked"
  echo "web: source of $p in $cache/src/$p"
done
