#!/usr/bin/env bash
# Builds the libFuzzer programs (tests/fuzz) with clang into build-fuzz/ (or $FUZZ_BUILD_DIR)
# and runs each for [seconds] (default 60) on its corpus in tests/fuzz/corpus/<name>/.
#
# The corpus in the tree is only read: new inputs the fuzzer finds go to build-fuzz/corpus/, and a
# crash, leak or timeout is written to build-fuzz/crashes/<name>/. A crash found here belongs in
# the tree's corpus once fixed, so every later run replays it. Prints the executions per program
# and fails when any program found a fault.
#
#   FUZZ_JOBS=N   programs run side by side (default: the number of cores)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
seconds="${1:-60}"
build="${FUZZ_BUILD_DIR:-$root/build-fuzz}"
corpus="$root/tests/fuzz/corpus"
bash "$root/scripts/setup.sh"
cc="$(command -v clang-16 || true)"
cxx="$(command -v clang++-16 || true)"
if [ -z "$cxx" ] || [ ! -d /usr/lib/llvm-16/lib/clang/16/lib/linux ] ||
   ! ls /usr/lib/llvm-16/lib/clang/16/lib/linux/libclang_rt.fuzzer-*.a >/dev/null 2>&1; then
  echo "fuzz: clang-16 with libclang-rt-16-dev is not installed; nothing fuzzed" >&2
  exit 0
fi

# clang's warnings differ from gcc's, the compiler the project's warning rules are kept for.
CC="$cc" CXX="$cxx" cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O1 -g1 -DNDEBUG" \
  -DFB_FUZZ=ON -DWARNINGS_AS_ERRORS=OFF >/dev/null
cmake --build "$build"

# Reports name functions and lines only with a symbolizer; the runtime wants its real path.
symbolizer=""
for candidate in /usr/lib/llvm-16/bin/llvm-symbolizer "$(command -v llvm-symbolizer || true)"; do
  if [ -n "$candidate" ] && [ -x "$candidate" ]; then symbolizer=":external_symbolizer_path=$(readlink -f "$candidate")"; break; fi
done
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0$symbolizer"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1$symbolizer"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/leaks.supp:print_suppressions=0"

names=()
for source in "$root"/tests/fuzz/*_fuzz.cpp; do
  name="$(basename "$source" _fuzz.cpp)"
  names+=("$name")
done

run_one() {
  local name="$1"
  local found="$build/corpus/$name" crashes="$build/crashes/$name"
  rm -rf "$crashes"
  mkdir -p "$found" "$crashes"
  # -timeout: an input that takes this long counts as a hang; -rss_limit_mb: as a memory blow-up.
  "$build/tests/fuzz/fuzz_$name" "$found" "$corpus/$name" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -artifact_prefix="$crashes/" -print_final_stats=1 >"$build/fuzz_$name.log" 2>&1
}

jobs="${FUZZ_JOBS:-$(nproc)}"
pids=()
status=0
for name in "${names[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.2; done
  run_one "$name" &
  pids+=("$!")
done
for i in "${!names[@]}"; do
  if ! wait "${pids[$i]}"; then status=1; fi
done

printf '%-16s %12s %10s %s\n' target executions per_second result
for name in "${names[@]}"; do
  log="$build/fuzz_$name.log"
  runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)"
  rate="$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)"
  result=ok
  if ls "$build/crashes/$name"/* >/dev/null 2>&1; then result="FAULT: $(ls "$build/crashes/$name" | head -3 | tr '\n' ' ')"; fi
  printf '%-16s %12s %10s %s\n' "$name" "${runs:-?}" "${rate:-?}" "$result"
done
if [ "$status" -ne 0 ]; then
  for name in "${names[@]}"; do
    if ls "$build/crashes/$name"/* >/dev/null 2>&1; then
      echo "---- $name (log: $build/fuzz_$name.log)"
      grep -m1 -A25 -E "ERROR: |runtime error|deadly signal|timeout|out-of-memory" "$build/fuzz_$name.log" || tail -30 "$build/fuzz_$name.log"
    fi
  done
fi
exit "$status"
