#!/usr/bin/env bash
# Frames per second of a level in the browser build on 2 cores: headless Chromium with its software rasteriser in
# an 844 x 390 phone viewport at pixel ratio 2 (see web_fps.mjs for what it prints). Serves build-web/page on a
# local port for the run. Build the page first (scripts/web build). The target is at least 50 with `auto`.
#   bench/web_fps.sh [LEVEL] [SCALE: auto | 0.5 to 1] [RUNS] [SCREENSHOT]
# PORT (8790), CORES (0,1) and PAGE (build-web/page) can be changed in the environment.
set -euo pipefail
cd "$(dirname "$0")/.."
level=${1:-13}
scale=${2:-auto}
runs=${3:-3}
shot=${4:-}
page=${PAGE:-build-web/page}
port=${PORT:-8790}
[ -f "$page/mousegame.wasm" ] || { echo "web_fps: no browser build in $page (scripts/web build)" >&2; exit 2; }
modules=$PWD/build-web-deps/node/node_modules
[ -d "$modules/playwright-core" ] || { echo "web_fps: playwright-core is missing (scripts/web installs it)" >&2; exit 2; }
python3 -m http.server "$port" --bind 127.0.0.1 --directory "$page" >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null || true' EXIT
for _ in $(seq 50); do
  python3 - "$port" <<'PY' 2>/dev/null && break
import socket, sys
socket.create_connection(("127.0.0.1", int(sys.argv[1])), 0.2).close()
PY
  sleep 0.1
done
for run in $(seq "$runs"); do
  echo "load average $(cut -d' ' -f1-3 /proc/loadavg): $(MG_NODE_MODULES=$modules taskset -c "${CORES:-0,1}" node bench/web_fps.mjs \
    "http://127.0.0.1:$port" "$level" "$scale" ${shot:+"$shot"})"
done
