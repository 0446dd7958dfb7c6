#!/usr/bin/env bash
# Fuzzes every target for a set time and reports executions per second and new crashes.
#   scripts/fuzz.sh [seconds per target, default 60] [jobs per target, default: all cores] [target...]
# Builds the fuzz preset first. New inputs go to build/fuzz/tests/fuzz/found/<target>, crashes to
# build/fuzz/tests/fuzz/crashes/<target>; the exit code is 1 when any target crashed.
set -euo pipefail

cd "$(dirname "${BASH_SOURCE[0]}")/.."
root="$(pwd)"

seconds="${1:-60}"
jobs="${2:-$(nproc)}"
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
if [[ ${#targets[@]} -eq 0 ]]; then
  targets=(asset prefs save replay cmdline image font clip mesh)
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$jobs" >/dev/null

fuzz_dir="$root/build/fuzz/tests/fuzz"
failed=0
printf '%-8s %12s %10s %8s\n' target executions "exec/s" crashes
for target in "${targets[@]}"; do
  found="$fuzz_dir/found/$target"
  crashes="$fuzz_dir/crashes/$target"
  logs="$fuzz_dir/logs/$target"
  mkdir -p "$found" "$crashes" "$logs"
  rm -f "$logs"/*.log
  touch "$logs/start"
  # One fuzzing process per job, sharing the corpus; each stops after the set time. libFuzzer writes
  # each job's log (fuzz-N.log) where it runs, hence the logs folder.
  (cd "$logs" && "$fuzz_dir/posewise_${target}_fuzz" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -jobs="$jobs" -workers="$jobs" -print_final_stats=1 -artifact_prefix="$crashes/" \
    "$found" "$root/tests/fuzz/corpus/$target" >"$logs/main.log" 2>&1) || true
  executions="$(cat "$logs"/*.log | sed -n 's/^stat::number_of_executed_units: *//p' | awk '{s += $1} END {print s + 0}')"
  new="$(find "$crashes" -type f -newer "$logs/start" | wc -l)"
  printf '%-8s %12d %10d %8d\n' "$target" "$executions" $((executions / seconds)) "$new"
  if [[ $new -gt 0 ]]; then
    failed=1
    find "$crashes" -type f -newer "$logs/start" | sed 's/^/  crash: /'
  fi
done
exit "$failed"
