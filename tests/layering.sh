#!/usr/bin/env bash
# The engine layer never includes game code, and the game's folders include each other without a cycle.
#   tests/layering.sh [SOURCE_DIR]
set -euo pipefail
cd "${1:-$(dirname "$0")/..}/src"
game='core|menu|level|combat|objectives|ads'
status=0
if bad=$(grep -rnE "#include \"($game|app)/" platform); then
  echo "the engine layer includes game code:"
  echo "$bad"
  status=1
fi
# Folder edges "from to" for every include of another game folder.
edges=$(grep -rnoE "#include \"($game)/" core menu level combat objectives ads |
        sed -E 's|^([a-z]+)/[^:]*:[0-9]+:#include "([a-z]+)/|\1 \2|' | awk '$1 != $2' | sort -u)
if ! printf '%s\n' "$edges" | tsort >/dev/null 2>/tmp/layering.$$; then
  echo "the game's folders include each other in a cycle:"
  cat /tmp/layering.$$
  printf '%s\n' "$edges"
  status=1
fi
rm -f /tmp/layering.$$
[ $status -eq 0 ] && echo "layering: engine below game, game folders without a cycle"
exit $status
