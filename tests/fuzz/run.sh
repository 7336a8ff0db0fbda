#!/bin/sh
# Runs each table fuzzer for a bounded time: run.sh BUILD_DIR SECONDS.
# It starts from the hand-made seeds (tests/fuzz/seeds/KIND) and the kept
# corpus (tests/fuzz/corpus/KIND); afterwards the kept corpus is replaced by
# the smallest set of inputs that reaches all the code that seeds, kept corpus
# and this run reached. A crash is written to tests/fuzz/crashes/KIND/. The
# test suite replays all three (tests/engine/table_corpus_test.cpp).
set -e
build=$1
seconds=${2:-60}
here=$(cd "$(dirname "$0")" && pwd)
status=0
for kind in raw nested; do
  fuzzer="$build/tests/fuzz/fuzz_table_$kind"
  work="$build/corpus/$kind"
  min="$build/corpus-min/$kind"
  kept="$here/corpus/$kind"
  crashes="$here/crashes/$kind"
  rm -rf "$min"
  mkdir -p "$work" "$min" "$kept" "$crashes"
  cp "$here/seeds/$kind"/* "$kept"/* "$work"/ 2>/dev/null || true
  log="$build/fuzz-$kind.log"
  dict=""
  [ "$kind" = raw ] && dict="-dict=$here/json.dict"
  if "$fuzzer" "$work" $dict -max_total_time="$seconds" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
       -print_final_stats=1 -artifact_prefix="$crashes/" >"$log" 2>&1; then
    result=clean
  else
    result="FAILED (see $log; the input is in $crashes)"
    status=1
  fi
  runs=$(sed -n 's/^Done \([0-9]*\) runs in \([0-9]*\) second.*/\1 executions in \2 s/p' "$log")
  before=$(ls "$kept" | wc -l)
  if "$fuzzer" -merge=1 "$min" "$work" >"$build/merge-$kind.log" 2>&1; then
    rm -f "$kept"/*
    cp "$min"/* "$kept"/ 2>/dev/null || true
  fi
  after=$(ls "$kept" | wc -l)
  echo "fuzz $kind: ${runs:-no run}, $result; kept corpus $before -> $after inputs"
done
exit $status
