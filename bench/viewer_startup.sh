#!/usr/bin/env bash
# Start-up of the two viewers on the same archive, offscreen: each process
# from its start to the first paint of the archive's list (then it quits).
# Prints both times and the ratio tolvane32 / brisk32 (goal: within 1.3x).
#
#   bench/viewer_startup.sh <build directory> [ARCHIVE]
#
# The archive defaults to the build's sample archive. RUNS sets the
# hyperfine runs.
set -euo pipefail

build=${1:?usage: viewer_startup.sh <build directory> [ARCHIVE]}
build=$(cd "$build" && pwd)
archive=${2:-$build/samples/SAMPLE.ARC}
runs=${RUNS:-20}
command -v hyperfine >/dev/null || { echo "viewer_startup: hyperfine is not installed" >&2; exit 1; }
for program in bench_tolvane32_open bench_brisk32_open; do
  [ -x "$build/bin/$program" ] || { echo "viewer_startup: $program not built" >&2; exit 1; }
done
[ -f "$archive" ] || { echo "viewer_startup: no archive $archive" >&2; exit 1; }
export CORAX_MODULE_PATH="$build/lib" QT_QPA_PLATFORM=offscreen

work=$(mktemp -d "${TMPDIR:-/tmp}/viewer-startup-XXXXXX")
trap 'rm -rf "$work"' EXIT
# One run each first: both must reach their first paint.
"$build/bin/bench_tolvane32_open" "$archive" >/dev/null
"$build/bin/bench_brisk32_open" "$archive" >/dev/null

hyperfine --warmup 3 --runs "$runs" --export-json "$work/times.json" \
  -n tolvane32 "$build/bin/bench_tolvane32_open '$archive'" \
  -n brisk32 "$build/bin/bench_brisk32_open '$archive'" >/dev/null
python3 - "$work/times.json" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
tolvane, brisk = results["tolvane32"], results["brisk32"]
print("tolvane32 start-up: %.1f ms (+- %.1f)" % (tolvane["mean"] * 1e3, tolvane["stddev"] * 1e3))
print("brisk32 start-up:   %.1f ms (+- %.1f)" % (brisk["mean"] * 1e3, brisk["stddev"] * 1e3))
print("ratio tolvane32 / brisk32: %.2fx (goal within 1.3x)" % (tolvane["mean"] / brisk["mean"]))
PY
