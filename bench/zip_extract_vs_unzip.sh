#!/usr/bin/env bash
# Times extraction of a ZIP archive of about 100 MB (mixed text and binary
# members, made by zip) with the ZIP module (through the corax command)
# against unzip -o -q on the same archive in one run, after checking that
# both extract the same files, and prints the ratio.
#
#   bench/zip_extract_vs_unzip.sh <build directory> [work directory]
#
# Uses hyperfine when installed (RUNS runs each, default 5).
set -euo pipefail

build=${1:?usage: zip_extract_vs_unzip.sh <build directory> [work directory]}
build=$(cd "$build" && pwd)
corax="$build/bin/corax"
work=${2:-$(mktemp -d "${TMPDIR:-/tmp}/zip-bench-XXXXXX")}
mkdir -p "$work"
cd "$work"
export CORAX_MODULE_PATH="$build/lib"

for program in zip unzip python3; do
  command -v "$program" >/dev/null || { echo "zip_extract_vs_unzip: $program is not installed" >&2; exit 1; }
done
[ -x "$corax" ] || { echo "zip_extract_vs_unzip: $corax not built" >&2; exit 1; }
runs=${RUNS:-5}

# The inputs (the same bytes on every run): 20 text files of words in lines,
# 20 files of structured binary records and 22 of random bytes, about
# 166 MB together in two folders, which zip packs into about 100 MB.
if [ ! -f BIG.ZIP ]; then
  python3 - <<'PY'
import os, random, struct
rnd = random.Random(2463534242)
words = [w.encode() for w in ("archive member header method stored deflated the of and to "
         "in is that for with as on by this file data table code bits listing extract "
         "append delete name size date time ratio buffer reader writer").split()]
os.makedirs("in/text", exist_ok=True)
os.makedirs("in/binary", exist_ok=True)
for n in range(20):
    out = bytearray()
    while len(out) < 3 * 1024 * 1024:
        out += b" ".join(rnd.choice(words) for _ in range(4 + rnd.randrange(9))) + b".\n"
    open("in/text/t%02d.txt" % n, "wb").write(out)
for n in range(20):
    out = bytearray()
    i = 0
    while len(out) < 2 * 1024 * 1024:
        out += struct.pack("<IIHHd8s", i, rnd.randrange(5000), rnd.randrange(16), 0x5A5A,
                           i * 0.25, b"REC%05d" % rnd.randrange(100000))
        i += 1
    open("in/binary/b%02d.bin" % n, "wb").write(out)
for n in range(22):
    open("in/binary/r%02d.dat" % n, "wb").write(rnd.randbytes(3 * 1024 * 1024))
PY
  (cd in && zip -q -r ../BIG.ZIP .)
fi
printf 'archive: %s bytes, %s members\n' "$(stat -c %s BIG.ZIP)" "$(unzip -Z1 BIG.ZIP | wc -l)"

# Both must extract the same files.
rm -rf check-cx check-uz && mkdir check-cx check-uz
"$corax" extract "$work/BIG.ZIP" --paths -C "$work/check-cx" >/dev/null
unzip -o -q BIG.ZIP -d check-uz
diff -r check-cx check-uz >/dev/null || { echo "zip_extract_vs_unzip: the extracted files differ" >&2; exit 1; }
rm -rf check-cx check-uz

median() { python3 -c "import json,sys; print(json.load(open(sys.argv[1]))['results'][0]['median'])" "$1"; }
prep="bash -c 'rm -rf $work/x && mkdir $work/x'"
if command -v hyperfine >/dev/null; then
  hyperfine -N --style basic --warmup 1 --runs "$runs" --prepare "$prep" \
    --export-json "$work/times.json" \
    -n corax "$corax extract $work/BIG.ZIP --paths -C $work/x" \
    -n unzip "unzip -o -q $work/BIG.ZIP -d $work/x"
  read -r cx uz < <(python3 -c "
import json; r = json.load(open('$work/times.json'))['results']
print(r[0]['median'], r[1]['median'])")
else
  best() {
    local b=
    for _ in $(seq "$runs"); do
      bash -c "$prep"
      local t0 t1; t0=$(date +%s%N); bash -c "$1" >/dev/null 2>&1; t1=$(date +%s%N)
      local s; s=$(python3 -c "print(($t1-$t0)/1e9)")
      if [ -z "$b" ] || python3 -c "import sys; sys.exit(0 if $s < $b else 1)"; then b=$s; fi
    done
    echo "$b"
  }
  cx=$(best "$corax extract $work/BIG.ZIP --paths -C $work/x")
  uz=$(best "unzip -o -q $work/BIG.ZIP -d $work/x")
fi
python3 -c "
cx, uz = $cx, $uz
print('corax extract %.1f ms   unzip -o -q %.1f ms   ratio (unzip / corax) %.2fx (goal >= 1.0x)'
      % (cx * 1000, uz * 1000, uz / cx))"
echo "work directory: $work"
