#!/bin/sh
# Runs one libFuzzer target for a few seconds, starting from a copy of its seed
# corpus so the source tree is never written to.
# usage: run_fuzzer.sh BINARY SEED_CORPUS WORK_CORPUS SECONDS
set -eu
binary=$1 seeds=$2 work=$3 seconds=$4
rm -rf "$work"
mkdir -p "$work"
if [ -d "$seeds" ]; then cp -R "$seeds"/. "$work"/; fi
# A sanitizer report ends the run as a failure (the build makes undefined
# behaviour fatal too).
export UBSAN_OPTIONS="${UBSAN_OPTIONS:+$UBSAN_OPTIONS:}halt_on_error=1:print_stacktrace=1"
exec "$binary" -max_total_time="$seconds" -rss_limit_mb=2048 -timeout=10 \
     -print_final_stats=1 "$work"
