#!/usr/bin/env bash
# Listings of 100,000 members: corax against arc on an ARC archive and
# against GNU tar on a TAR archive of long nested paths, after checking that
# corax finds as many members as the peer; then the brisk32 window's time from
# opening the ARC archive to the first paint of its list, and its peak memory,
# and the same for the tolvane32 window.
# Prints the ratios (goal: corax within 1.5x of the peer; window under
# 1000 ms and 150 MB). Exits non-zero when a member count differs.
#
#   bench/big_listing_vs_peers.sh <build directory>
#
# The archives are kept in $TMPDIR/tolvane-bench-big (/tmp when TMPDIR is
# unset) and made only when not there yet. RUNS sets the hyperfine runs.
set -euo pipefail

build=${1:?usage: big_listing_vs_peers.sh <build directory>}
build=$(cd "$build" && pwd)
corax="$build/bin/corax"
opener="$build/bin/bench_brisk32_open"
export CORAX_MODULE_PATH="$build/lib"
members=100000
runs=${RUNS:-10}
opens=5

for program in arc tar hyperfine python3; do
  command -v "$program" >/dev/null || { echo "big_listing: $program is not installed" >&2; exit 1; }
done
for program in "$corax" "$opener" "$build/bin/bench_tolvane32_open"; do
  [ -x "$program" ] || { echo "big_listing: $program not built" >&2; exit 1; }
done

cache="${TMPDIR:-/tmp}/tolvane-bench-big"
mkdir -p "$cache"
work=$(mktemp -d "${TMPDIR:-/tmp}/big-listing-XXXXXX")
trap 'rm -rf "$work"' EXIT
arc_archive="$cache/BIG.ARC"
tar_archive="$cache/BIG.TAR"

# 100,000 files of a few bytes with DOS names F0000000.TXT .. F0099999.TXT,
# added to the ARC archive by corax in ten batches of 10,000 (arc itself
# takes minutes per batch).
make_arc() {
  mkdir "$work/arc"
  python3 - "$work/arc" "$members" <<'PY'
import os, sys
folder, count = sys.argv[1], int(sys.argv[2])
for n in range(count):
    with open(os.path.join(folder, "F%07d.TXT" % n), "wb") as f:
        f.write(b"%d\r\n" % n)
PY
  for batch in $(seq 0 $((members / 10000 - 1))); do
    "$corax" add "$work/BIG.ARC" "F00${batch}*.TXT" -C "$work/arc" >/dev/null
  done
  mv "$work/BIG.ARC" "$arc_archive"
  rm -rf "$work/arc"
}

# 100,000 files in nested folders, paths of about 120 characters, archived
# by GNU tar from a list of the files alone (no folder members).
make_tar() {
  mkdir "$work/tar"
  python3 - "$work/tar" "$members" >"$work/tar-names" <<'PY'
import os, sys
folder, count = sys.argv[1], int(sys.argv[2])
for n in range(count):
    name = ("listing-benchmark/department-%02d/product-line-%03d/component-%02d/"
            "source-files/member-number-%07d.txt" % (n % 23, n % 97, n % 11, n))
    path = os.path.join(folder, name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(b"%d\n" % n)
    print(name)
PY
  tar -cf "$work/BIG.TAR" -C "$work/tar" --no-recursion -T "$work/tar-names"
  mv "$work/BIG.TAR" "$tar_archive"
  rm -rf "$work/tar" "$work/tar-names"
}

[ -f "$arc_archive" ] || make_arc
[ -f "$tar_archive" ] || make_tar

# Member counts: corax's rows against the peer's own count.
tsv_rows() { "$corax" list --format=tsv "$1" | wc -l; }
arc_count=$(arc l "$arc_archive" | awk '$1 == "Total" { print $2 }')
tar_count=$(tar -tf "$tar_archive" | wc -l)
corax_arc=$(tsv_rows "$arc_archive")
corax_tar=$(tsv_rows "$tar_archive")
echo "== member counts (corax list --format=tsv rows / peer)"
echo "ARC: corax $corax_arc, arc l $arc_count"
echo "TAR: corax $corax_tar, tar -tf $tar_count"
if [ "$corax_arc" != "$arc_count" ] || [ "$corax_tar" != "$tar_count" ] ||
  [ "$arc_count" != "$members" ] || [ "$tar_count" != "$members" ]; then
  echo "big_listing: member counts differ (expected $members each)" >&2
  exit 1
fi

quoted() { printf '%q' "$1"; }

# compare <label> <peer command> <archive>: corax list (table and tsv)
# against the peer, all output to /dev/null. Ratios are of medians (wall)
# and of user + system time (CPU, steadier on a busy machine).
compare() {
  local label=$1 peer=$2 archive=$3 json="$work/$1.json"
  hyperfine -N --warmup 2 --runs "$runs" --output=null --export-json "$json" \
    "$(quoted "$corax") list $(quoted "$archive")" \
    "$(quoted "$corax") list --format=tsv $(quoted "$archive")" \
    "$peer $(quoted "$archive")" >/dev/null
  python3 - "$json" "$label" "$peer" <<'PY'
import json, sys
results = json.load(open(sys.argv[1]))["results"]
label, peer = sys.argv[2], sys.argv[3]
wall = [r["median"] for r in results]
cpu = [r["user"] + r["system"] for r in results]
for name, i in (("corax list", 0), ("corax list --format=tsv", 1)):
    ratio = wall[i] / wall[2]
    print("%s %-24s %8.1f ms  x%.2f of %s (CPU x%.2f)  goal <= 1.5: %s" % (
        label, name, wall[i] * 1e3, ratio, peer, cpu[i] / cpu[2],
        "met" if ratio <= 1.5 else "MISSED"))
print("%s %-24s %8.1f ms" % (label, peer, wall[2] * 1e3))
PY
}
echo
echo "== listing $members members (median of $runs runs)"
compare ARC "arc l" "$arc_archive"
compare TAR "tar -tvf" "$tar_archive"
echo

# first_paint <viewer> <program>: the viewer's time from its start to the
# first paint of the list of the ARC archive, and its peak memory.
first_paint() {
  local viewer=$1 program=$2 log="$work/opens-$1"
  echo "== $viewer: open to first paint of the list, $members-member ARC ($opens runs)"
  for _ in $(seq "$opens"); do
    QT_QPA_PLATFORM=offscreen "$program" "$arc_archive" >>"$log" 2>"$work/open-errors" ||
      { cat "$work/open-errors" >&2; exit 1; }
  done
  cat "$log"
  python3 - "$log" "$members" <<'PY'
import statistics, sys
runs = [dict(field.split("=") for field in line.split()) for line in open(sys.argv[1])]
ms = statistics.median(float(r["first_paint_ms"]) for r in runs)
mb = max(int(r["peak_rss_kb"]) for r in runs) / 1024
rows = {int(r["rows"]) for r in runs if "rows" in r}
print("median %.1f ms (goal < 1000: %s), peak RSS %.1f MB (goal < 150: %s)%s" % (
    ms, "met" if ms < 1000 else "MISSED", mb, "met" if mb < 150 else "MISSED",
    ", rows " + ", ".join(map(str, sorted(rows))) if rows else ""))
sys.exit(0 if not rows or rows == {int(sys.argv[2])} else 1)
PY
}
first_paint brisk32 "$opener"
echo
first_paint tolvane32 "$build/bin/bench_tolvane32_open"
