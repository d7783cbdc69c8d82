#!/usr/bin/env bash
# Start-up cost of the graphics library: `mirv info` on a 64 x 64 BMP
# against `bmptopnm` on the same file, whole process against whole process
# in one hyperfine run. Prints both times, CPU times and the ratio mirv /
# bmptopnm (goal: within 2x), and the Qt libraries `mirv convert` of a PNG
# to a BMP loads (goal: none).
#
#   bench/mirv_startup.sh <build directory>
#
# RUNS sets the hyperfine runs.
set -euo pipefail

build=${1:?usage: mirv_startup.sh <build directory>}
build=$(cd "$build" && pwd)
mirv="$build/bin/mirv"
runs=${RUNS:-300}
for program in hyperfine bmptopnm python3; do
  command -v "$program" >/dev/null || { echo "mirv_startup: $program is not installed" >&2; exit 1; }
done
[ -x "$mirv" ] || { echo "mirv_startup: $mirv not built" >&2; exit 1; }

work=$(mktemp -d "${TMPDIR:-/tmp}/mirv-startup-XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
# A 64 x 64 24-bit BMP and a PNG of the same size (the same bytes every run).
python3 - <<'PY'
import struct, zlib
w = h = 64
rows = [b"".join(bytes((x * 4 % 256, y * 4 % 256, (x + y) % 256)) for x in range(w)) for y in range(h)]
pixels = b"".join(rows)
open("small.bmp", "wb").write(
    struct.pack("<2sIHHI", b"BM", 54 + len(pixels), 0, 0, 54)
    + struct.pack("<IiiHHIIiiII", 40, w, h, 1, 24, 0, len(pixels), 2835, 2835, 0, 0) + pixels)
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(b"\0" + r for r in rows))) + chunk(b"IEND", b"")
open("a.png", "wb").write(png)
PY
# Both must work on the file before they are timed.
"$mirv" info small.bmp >/dev/null
bmptopnm small.bmp >/dev/null 2>&1

hyperfine -N --warmup 20 --runs "$runs" --export-json times.json \
  -n mirv "$mirv info small.bmp" -n bmptopnm "bmptopnm small.bmp" >/dev/null 2>&1
python3 - times.json <<'PY'
import json, sys
results = {r["command"]: r for r in json.load(open(sys.argv[1]))["results"]}
mirv, peer = results["mirv"], results["bmptopnm"]
for name, r in (("mirv info", mirv), ("bmptopnm", peer)):
    print("%-10s %6.2f ms (median %.2f, +- %.2f)  CPU %.2f ms"
          % (name, r["mean"] * 1e3, r["median"] * 1e3, r["stddev"] * 1e3,
             (r["user"] + r["system"]) * 1e3))
print("ratio mirv / bmptopnm: %.2fx mean, %.2fx median, %.2fx CPU (goal within 2x)"
      % (mirv["mean"] / peer["mean"], mirv["median"] / peer["median"],
         (mirv["user"] + mirv["system"]) / (peer["user"] + peer["system"])))
PY
qt=$(LD_DEBUG=libs "$mirv" convert a.png b.bmp 2>&1 | grep -o 'libQt6[A-Za-z]*' | sort -u | tr '\n' ' ' || true)
echo "Qt libraries loaded by mirv convert a.png b.bmp: ${qt:-none} (goal: none)"
