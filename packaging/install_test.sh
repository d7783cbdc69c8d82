#!/usr/bin/env bash
# Installs the build into a scratch prefix and uses it with nothing from the
# build folder: the programs run with a clean environment, find their
# libraries and support modules inside the tree (also after the tree is
# moved), a client compiles against the installed headers through
# pkg-config, the desktop entries validate and the file types are known.
#
# usage: install_test.sh BUILD_DIR SAMPLE_ARC SAMPLE_BMP
set -euo pipefail
build=$1 sample_arc=$2 sample_bmp=$3

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "install test: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$scratch/first" >"$scratch/install.log" ||
  { cat "$scratch/install.log" >&2; fail "cmake --install failed"; }
# The tree is used from another place than the one it was installed to.
mv "$scratch/first" "$scratch/tree"
prefix=$scratch/tree
libdir=$(cd "$prefix" && ls -d lib*/ | head -n1)
libdir=${libdir%/}
[ -f "$prefix/$libdir/libcorax32.so" ] || libdir=$(dirname "$(cd "$prefix" && find . -name libcorax32.so | head -n1)")
libdir=${libdir#./}

for f in bin/corax bin/mirv bin/brisk32 bin/tolvane32 \
  "$libdir/tolvane/arcsup32.so" "$libdir/tolvane/ziprd32.so" "$libdir/tolvane/zipwr32.so" \
  "$libdir/tolvane/lhasup32.so" \
  "$libdir/tolvane/tovdeu32.so" "$libdir/tolvane/mirv32qt.so" "$libdir/tolvane/mirvqt.so" \
  "$libdir/tolvane/mirv32tf.so" "$libdir/tolvane/hpgl32.so" share/tolvane/registry.ini \
  share/man/man1/corax.1.gz share/man/man1/tolvane32.1.gz \
  include/corax32/corax32.h include/corax32/corax32_list.h include/mirv32/mirv32.h include/mirv32/mirv32_filter.h \
  "$libdir/pkgconfig/corax32.pc" "$libdir/pkgconfig/mirv32.pc" \
  share/applications/tolvane32.desktop share/applications/brisk32.desktop \
  share/icons/hicolor/32x32/apps/tolvane32.png share/icons/hicolor/32x32/apps/brisk32.png \
  share/mime/packages/tolvane-archives.xml; do
  [ -e "$prefix/$f" ] || fail "missing $f"
done

# A clean environment: no module path, no library path, a fresh home.
home=$scratch/home
mkdir -p "$home"
run() { env -i PATH=/usr/bin:/bin HOME="$home" QT_QPA_PLATFORM=offscreen "$@"; }

run "$prefix/bin/corax" list "$sample_arc" >"$scratch/list.txt" || fail "corax list failed"
grep -q "README.TXT" "$scratch/list.txt" || fail "corax list shows no README.TXT"
mkdir "$scratch/out"
run "$prefix/bin/corax" extract "$sample_arc" README.TXT -C "$scratch/out" >/dev/null ||
  fail "corax extract failed"
[ -s "$scratch/out/README.TXT" ] || fail "corax extract wrote no README.TXT"
# ZIP archives through the installed support modules: made by zip, listed,
# extracted and added to.
if command -v zip >/dev/null; then
  (cd "$scratch/out" && zip -q "$scratch/made.zip" README.TXT)
  run "$prefix/bin/corax" list "$scratch/made.zip" | grep -q README.TXT || fail "corax list of a ZIP"
  mkdir "$scratch/zip-out"
  run "$prefix/bin/corax" extract "$scratch/made.zip" -C "$scratch/zip-out" >/dev/null ||
    fail "corax extract of a ZIP failed"
  cmp -s "$scratch/out/README.TXT" "$scratch/zip-out/README.TXT" || fail "ZIP member differs"
fi
# LZH archives through the installed support module: added to, listed and
# extracted without any DOS packer.
run "$prefix/bin/corax" add "$scratch/made.lzh" README.TXT -C "$scratch/out" >/dev/null ||
  fail "corax add to an LZH failed"
run "$prefix/bin/corax" list "$scratch/made.lzh" | grep -q README.TXT || fail "corax list of an LZH"
mkdir "$scratch/lzh-out"
run "$prefix/bin/corax" extract "$scratch/made.lzh" -C "$scratch/lzh-out" >/dev/null ||
  fail "corax extract of an LZH failed"
cmp -s "$scratch/out/README.TXT" "$scratch/lzh-out/README.TXT" || fail "LZH member differs"
run "$prefix/bin/mirv" convert "$sample_bmp" "$scratch/out/copy.bmp" >/dev/null ||
  fail "mirv convert failed"
[ -s "$scratch/out/copy.bmp" ] || fail "mirv wrote nothing"
# A raster conversion loads no Qt library.
if run env LD_DEBUG=libs "$prefix/bin/mirv" convert "$sample_bmp" "$scratch/out/copy2.bmp" 2>&1 |
  grep -q 'libQt6'; then
  fail "mirv loads Qt for a raster conversion"
fi
# Metafiles through the library's Qt half and the command's module, both
# found in the tree's module folder.
run "$prefix/bin/mirv" convert "$sample_bmp" "$scratch/out/copy.wmf" >/dev/null ||
  fail "mirv convert to WMF failed"
run "$prefix/bin/mirv" convert "$scratch/out/copy.wmf" "$scratch/out/back.bmp" --render 16x16 \
  >/dev/null || fail "mirv convert of a WMF failed"
[ -s "$scratch/out/back.bmp" ] || fail "mirv rendered no WMF"
# TIFF files through the library's TIFF half, found there too.
run "$prefix/bin/mirv" convert "$sample_bmp" "$scratch/out/copy.tif" --compression lzw >/dev/null ||
  fail "mirv convert to TIFF failed"
run "$prefix/bin/mirv" convert "$scratch/out/copy.tif" "$scratch/out/fromtif.bmp" >/dev/null ||
  fail "mirv convert of a TIFF failed"
cmp -s "$scratch/out/copy.bmp" "$scratch/out/fromtif.bmp" || fail "a TIFF round trip changed the picture"
# Plotter files through the installed HP-GL import filter, found through the
# installed registry file of the moved tree.
[ -f "$prefix/share/tolvane/registry.ini" ] || fail "no registry file installed"
[ -f "$prefix/$libdir/tolvane/hpgl32.so" ] || fail "no HP-GL filter installed"
printf 'IN;SP1;PA0,0;PD2000,0,2000,1000,0,1000,0,0;PU;' >"$scratch/out/box.plt"
run "$prefix/bin/mirv" info "$scratch/out/box.plt" | grep -q "^type: FLT" ||
  fail "mirv does not read plotter files through the installed filter"
run "$prefix/bin/mirv" convert "$scratch/out/box.plt" "$scratch/out/box.png" --render 200x100 \
  >/dev/null || fail "mirv convert of a plotter file failed"
[ -s "$scratch/out/box.png" ] || fail "mirv rendered no plotter file"
run "$prefix/bin/brisk32" --help | grep -q "Usage:" || fail "brisk32 --help"
run "$prefix/bin/tolvane32" --version | grep -q "^tolvane32 " || fail "tolvane32 --version"

# A client program built against the installed tree only.
cat >"$scratch/client.cpp" <<'CLIENT'
#include <corax32.h>
#include <corax32_list.h>
#include <mirv32.h>
#include <mirv32_filter.h>
#include <cstdio>
static_assert(sizeof(IPFILTERFILESPEC) == 136);
int main(int argc, char** argv) {
    if (argc < 3) return 2;
    const int type = CxIsArchiv(argv[1]);
    ArchiveRequest request{};
    request.lpstrArchive = argv[1];
    std::string listing;
    const int listed = cx_list_whole(&request, &listing);
    const int picture = ipTypFromName(argv[2], nullptr);
    std::printf("%d %d %d %zu\n", type, listed, picture, listing.size());
    return type == CXT_ARC && listed == CX_OK && !listing.empty() ? 0 : 1;
}
CLIENT
flags=$(PKG_CONFIG_PATH="$prefix/$libdir/pkgconfig" pkg-config --cflags --libs corax32 mirv32) ||
  fail "pkg-config knows no corax32 / mirv32"
# shellcheck disable=SC2086
c++ -std=c++20 -o "$scratch/client" "$scratch/client.cpp" $flags \
  -Wl,-rpath,"$prefix/$libdir" || fail "the client does not compile against the installed headers"
run "$scratch/client" "$sample_arc" "$sample_bmp" || fail "the client program failed"

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$prefix/share/applications/tolvane32.desktop" \
    "$prefix/share/applications/brisk32.desktop" || fail "desktop entries do not validate"
else
  echo "install test: desktop-file-validate missing (desktop-file-utils), entries not validated"
fi

# The file types, through the desktop's own lookup in a scratch data home.
if command -v update-mime-database >/dev/null && command -v xdg-mime >/dev/null &&
  command -v mimetype >/dev/null; then
  data=$scratch/data
  mkdir -p "$data/mime/packages" "$scratch/files"
  cp "$prefix/share/mime/packages/"*.xml "$data/mime/packages/"
  update-mime-database "$data/mime" >/dev/null 2>&1
  cp "$sample_arc" "$scratch/files/SAMPLE.ARC"
  # A one-member LZH archive: level-0 header of a stored member "A".
  printf '\x17\x00-lh0-\x01\x00\x00\x00\x01\x00\x00\x00\x00\x00\x00\x00\x20\x00\x01A\x00\x00x\x00' \
    >"$scratch/files/SAMPLE.LZH"
  cp "$sample_arc" "$scratch/files/renamed.dat"
  types() {
    env -i PATH=/usr/bin:/bin HOME="$home" XDG_DATA_HOME="$data" \
      XDG_DATA_DIRS=/usr/share xdg-mime query filetype "$1"
  }
  [ "$(types "$scratch/files/SAMPLE.ARC")" = application/x-arc ] ||
    fail "SAMPLE.ARC is $(types "$scratch/files/SAMPLE.ARC"), not application/x-arc"
  [ "$(types "$scratch/files/renamed.dat")" = application/x-arc ] ||
    fail "an ARC archive without its extension is $(types "$scratch/files/renamed.dat")"
  [ "$(types "$scratch/files/SAMPLE.LZH")" = application/x-lha ] ||
    fail "SAMPLE.LZH is $(types "$scratch/files/SAMPLE.LZH"), not application/x-lha"
else
  echo "install test: xdg-mime, mimetype or update-mime-database missing, file types not checked"
fi
echo "install test: the installed tree works"
