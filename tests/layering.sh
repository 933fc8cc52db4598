#!/usr/bin/env bash
# The engine layer never includes game code, the engine's modules include only the modules below them (the map
# below, drawn in docs/engine.md), the engine tests include no game header, and the game's folders include each
# other without a cycle.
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
# The engine's modules: a folder of src/platform/ (or "core", the files directly in it) and the modules it may
# include besides itself. physics, nav and gfx build as libraries on top of the rest and nothing below includes
# them; the core names the component modules only to register their types and to show models as it loads.
declare -A may=(
  [store]=""
  [core]="store ads anim audio controls minimap model render ui"
  [ads]="core audio ui"
  [anim]="core model render"
  [audio]="core"
  [controls]="core"
  [minimap]="core"
  [model]="core anim"
  [render]="core"
  [ui]="core"
  [physics]="core"
  [nav]="core"
  [gfx]="core anim audio controls minimap model render ui"
)
module_of() {  # platform/X/... -> X, platform/file -> core
  case "$1" in */*/*) local m=${1#platform/}; echo "${m%%/*}" ;; *) echo core ;; esac
}
upward=""
while IFS=: read -r file line inc; do
  from=$(module_of "$file")
  to=$(module_of "$inc")
  [ "$from" = "$to" ] && continue
  if [ -z "${may[$from]+x}" ]; then
    upward+="$file:$line: the module \"$from\" is not in the engine's module map"$'\n'
  elif [[ " ${may[$from]} " != *" $to "* ]]; then
    upward+="$file:$line: $from may not include $to ($inc)"$'\n'
  fi
done < <(grep -rnoE '#include "platform/[^"]+"' platform | sed -E 's|#include "([^"]+)"|\1|')
if [ -n "$upward" ]; then
  echo "an engine module includes one it may not (see the map in tests/layering.sh):"
  printf '%s' "$upward"
  status=1
fi
if bad=$(grep -rnE "#include \"($game|app)/" ../tests/engine); then
  echo "an engine test includes game code (it belongs in tests/unit/):"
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
[ $status -eq 0 ] && echo "layering: engine below game, engine modules as mapped, game folders without a cycle"
exit $status
