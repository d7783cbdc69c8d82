#!/usr/bin/env bash
# Decodes a 4000 x 3000 photograph-like picture (8 bits a sample) stored as
# JPEG, PNG and TIFF with `mirv convert ... out.bmp` and with the peers that
# decode through the same libraries (djpeg -bmp, pngtopnm, tifftopnm), whole
# process against whole process, in one hyperfine run per format; prints the
# times and the ratios peer / mirv (goal: at least 1.0x, the codec's time and
# not ours around it).
# usage: bench/mirv_codecs_vs_peers.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR}
mirv="$(cd "$build" && pwd)/bin/mirv"
for tool in convert djpeg pngtopnm tifftopnm hyperfine; do
  command -v "$tool" >/dev/null || { echo "$tool is missing (scripts/setup installs it)"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
convert -size 4000x3000 plasma:fractal -type TrueColor -depth 8 picture.ppm
convert picture.ppm -quality 90 picture.jpg
convert picture.ppm picture.png
convert picture.ppm -compress lzw picture.tif
export QT_QPA_PLATFORM=offscreen

compare() {  # label, input, mirv options, peer name, peer command
  local label=$1 input=$2 options=$3 peer_name=$4 peer=$5
  hyperfine -N --warmup 1 --runs "${RUNS:-5}" --export-json "$label.json" \
    "$mirv convert $options $input out.bmp" "$peer" --output=null >/dev/null
  /usr/bin/python3 - "$label.json" "$label" "$peer_name" <<'PY'
import json, sys
r = json.load(open(sys.argv[1]))["results"]
m, p = r[0]["mean"] * 1000, r[1]["mean"] * 1000
print(f"{sys.argv[2]:14}: mirv convert to BMP {m:7.1f} ms   {sys.argv[3]:9} {p:7.1f} ms   peer/mirv {p / m:.2f}x")
PY
}
# Every peer writes its picture into a file as mirv does (not to /dev/null).
# JPEG: full colour against djpeg's 24-bit BMP, and the default 256-colour
# reduction against djpeg's own two-pass quantiser.
compare jpg-24bit picture.jpg --full-colour djpeg "djpeg -bmp -outfile peer.bmp picture.jpg"
compare jpg-256colours picture.jpg "" djpeg "djpeg -bmp -colors 256 -outfile peer.bmp picture.jpg"
compare png picture.png "" pngtopnm "sh -c 'pngtopnm picture.png >peer.pnm'"
compare tif picture.tif "" tifftopnm "sh -c 'tifftopnm -quiet picture.tif >peer.pnm'"
