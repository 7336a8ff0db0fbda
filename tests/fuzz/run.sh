#!/bin/sh
# Runs each table fuzzer for a bounded time: run.sh BUILD_DIR SECONDS.
# The kept corpus (tests/fuzz/corpus/KIND) seeds a working copy in the build;
# inputs that reach new code are merged back into the kept corpus, and any
# crash is written to tests/fuzz/crashes/KIND/, where the test suite replays it.
set -e
build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
status=0
for kind in raw nested; do
  work="$build/corpus/$kind"
  kept="$here/corpus/$kind"
  crashes="$here/crashes/$kind"
  mkdir -p "$work" "$kept" "$crashes"
  cp -n "$kept"/* "$work"/ 2>/dev/null || true
  log="$build/fuzz-$kind.log"
  dict=""
  [ "$kind" = raw ] && dict="-dict=$here/json.dict"
  if "$build/tests/fuzz/fuzz_table_$kind" "$work" $dict -max_total_time="$seconds" -max_len=4096 \
       -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$crashes/" >"$log" 2>&1; then
    result=clean
  else
    result="FAILED (see $log; the input is in $crashes)"
    status=1
  fi
  runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 executions in \2 s/p' "$log")
  before=$(ls "$kept" | wc -l)
  "$build/tests/fuzz/fuzz_table_$kind" -merge=1 "$kept" "$work" >"$build/merge-$kind.log" 2>&1 || true
  after=$(ls "$kept" | wc -l)
  echo "fuzz $kind: ${runs:-no run}, $result; corpus $before -> $after inputs"
done
exit $status
