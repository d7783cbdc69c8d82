#!/usr/bin/env bash
# Opening a GIF member of an ARC archive in tolvane32, from the program's
# start to the first paint of the picture window (bench_tolvane32_picture_open,
# offscreen), against what the same work costs with the peers: extracting
# the member with corax, then decoding it with netpbm's giftopnm (output
# discarded), as whole processes. The picture is a smooth 4000 x 3000 plasma
# of 256 colours, as in gif_vs_giftopnm.sh. Prints both times and the ratio
# tolvane32 / peers (goal: within 1.5x), and the ratio of the CPU times,
# which a busy machine disturbs less.
#
#   bench/picture_member_vs_giftopnm.sh <build directory>
#
# RUNS sets the hyperfine runs (10 by default).
set -euo pipefail

build=${1:?usage: picture_member_vs_giftopnm.sh <build directory>}
build=$(cd "$build" && pwd)
runs=${RUNS:-10}
corax="$build/bin/corax"
viewer="$build/bin/bench_tolvane32_picture_open"
for tool in convert giftopnm hyperfine; do
  command -v "$tool" >/dev/null || { echo "picture_member_vs_giftopnm: $tool is missing" >&2; exit 1; }
done
for program in "$corax" "$viewer"; do
  [ -x "$program" ] || { echo "picture_member_vs_giftopnm: $program not built" >&2; exit 1; }
done
export CORAX_MODULE_PATH="$build/lib" QT_QPA_PLATFORM=offscreen

work=$(mktemp -d "${TMPDIR:-/tmp}/picture-member-XXXXXX")
trap 'rm -rf "$work"' EXIT
mkdir "$work/pack" "$work/out"
convert -seed 1 -size 4000x3000 plasma:fractal -depth 8 ppm:"$work/plasma.ppm"
convert "$work/plasma.ppm" +dither -colors 256 "$work/pack/PLASMA.GIF"
rm "$work/plasma.ppm"
"$corax" add "$work/PICS.ARC" PLASMA.GIF -C "$work/pack" >/dev/null
size=$(stat -c %s "$work/pack/PLASMA.GIF")
packed=$(stat -c %s "$work/PICS.ARC")

# One run each first: the viewer must paint the whole picture, the peers
# must decode the extracted copy.
"$viewer" "$work/PICS.ARC" PLASMA.GIF | tee "$work/viewer.txt"
grep -q 'picture=4000x3000' "$work/viewer.txt" ||
  { echo "picture_member_vs_giftopnm: the viewer did not read the whole picture" >&2; exit 1; }
"$corax" extract "$work/PICS.ARC" PLASMA.GIF -C "$work/out" >/dev/null
giftopnm "$work/out/PLASMA.GIF" | cmp -s - <(giftopnm "$work/pack/PLASMA.GIF") ||
  { echo "picture_member_vs_giftopnm: the extracted copy differs" >&2; exit 1; }

hyperfine --warmup 2 --runs "$runs" --export-json "$work/times.json" \
  --prepare "rm -rf '$work/out' && mkdir '$work/out'" \
  -n tolvane32 "'$viewer' '$work/PICS.ARC' PLASMA.GIF" \
  -n peers "sh -c \"'$corax' extract '$work/PICS.ARC' PLASMA.GIF -C '$work/out' >/dev/null && giftopnm '$work/out/PLASMA.GIF' >/dev/null\"" \
  >/dev/null
python3 - "$work/times.json" "$size" "$packed" <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
size, packed = int(sys.argv[2]), int(sys.argv[3])
viewer, peers = results["tolvane32"], results["peers"]
cpu = lambda r: (r["user"] + r["system"]) * 1e3
print("4000 x 3000 GIF of 256 colours: %.1f MB, %.1f MB in the ARC archive" % (size / 1e6, packed / 1e6))
print("tolvane32 to the painted picture: %.1f ms (+- %.1f), CPU %.1f ms"
      % (viewer["mean"] * 1e3, viewer["stddev"] * 1e3, cpu(viewer)))
print("corax extract + giftopnm:         %.1f ms (+- %.1f), CPU %.1f ms"
      % (peers["mean"] * 1e3, peers["stddev"] * 1e3, cpu(peers)))
print("ratio tolvane32 / peers: %.2fx wall, %.2fx CPU (goal within 1.5x)"
      % (viewer["mean"] / peers["mean"], cpu(viewer) / cpu(peers)))
PY
