#!/usr/bin/env bash
# scripts/fuzz runs every target it is given, with one worker or several, and fails after all ran when one failed.
# Stand-in targets print what libFuzzer prints (final stats with one worker; only progress lines with -fork) so
# that the script's own handling is what is tested.
#   tests/fuzz/fuzz_script_test.sh SOURCE_DIR
set -uo pipefail
src=${1:-$(dirname "$0")/../..}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
targets=(scene manifest console store gltf png)
mkdir -p "$dir/fuzz"
for t in "${targets[@]}"; do
  cat >"$dir/fuzz/${t}_fuzz" <<EOF
#!/usr/bin/env bash
echo "\$*" >"$dir/ran.$t"
if [[ " \$* " == *" -fork="* ]]; then
  echo "#42: cov: 100 ft: 200 corp: 3 exec/s: 10 oom/timeout/crash: 0/0/0 time: 1s job: 2 dft_time: 0"
  echo "INFO: exiting: 0 time: 1s"
else
  echo "#42 DONE   cov: 100 ft: 200 corp: 3/30b lim: 4 exec/s: 42 rss: 30Mb"
  echo "stat::number_of_executed_units: 42"
fi
[ "\${FAKE_FAIL:-}" != "$t" ] || { echo "==1==ERROR: AddressSanitizer: fake"; exit 1; }
exit 0
EOF
  chmod +x "$dir/fuzz/${t}_fuzz"
done

status=0
check() {  # WHAT WORKERS FAIL EXPECTED_EXIT
  local what=$1 workers=$2 fail=$3 want=$4 rc
  rm -f "$dir"/ran.*
  (cd "$src" && FUZZ_PREBUILT="$dir" FUZZ_WORKERS=$workers FAKE_FAIL=$fail scripts/fuzz 1) >"$dir/out" 2>&1
  rc=$?
  local ran=$(ls "$dir"/ran.* 2>/dev/null | wc -l)
  if [ "$rc" -ne "$want" ] || [ "$ran" -ne ${#targets[@]} ]; then
    echo "FAIL: $what: exit $rc (want $want), $ran of ${#targets[@]} targets ran"
    cat "$dir/out"
    status=1
  elif [ -n "$fail" ] && ! grep -q "fuzz: failed: $fail\$" "$dir/out"; then
    echo "FAIL: $what: the failed target is not named"
    cat "$dir/out"
    status=1
  else
    echo "ok: $what"
  fi
}
check "one worker" 1 "" 0
check "two workers" 2 "" 0
check "two workers, the third target failing" 2 console 1
# The console target is given its dictionary.
grep -q -- "-dict=tests/fuzz/console.dict" "$dir/ran.console" || { echo "FAIL: no dictionary for console"; status=1; }
exit $status
