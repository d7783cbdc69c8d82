#!/usr/bin/env bash
# Converts a 50 MB DXF drawing of 500,000 lines (on eight coloured layers)
# to WMF with `mirv convert`, and loads the same file with ezdxf, whole
# process against whole process, one run each; prints both times, both peak
# memories and the ratio of the times.
# usage: bench/dxf_vs_ezdxf.sh BUILD_DIR
set -euo pipefail
build=${1:?usage: $0 BUILD_DIR}
mirv="$(cd "$build" && pwd)/bin/mirv"
/usr/bin/python3 -c "import ezdxf" 2>/dev/null || { echo "ezdxf is missing (scripts/setup installs it)"; exit 1; }
[ -x /usr/bin/time ] || { echo "/usr/bin/time is missing"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
/usr/bin/python3 - <<'PY'
import random
random.seed(1)
with open("big.dxf", "w") as f:
    f.write("  0\nSECTION\n  2\nHEADER\n  9\n$EXTMIN\n 10\n0.0\n 20\n0.0\n 30\n0.0\n"
            "  9\n$EXTMAX\n 10\n10000.0\n 20\n10000.0\n 30\n0.0\n  0\nENDSEC\n")
    f.write("  0\nSECTION\n  2\nTABLES\n  0\nTABLE\n  2\nLAYER\n")
    for i in range(8):
        f.write(f"  0\nLAYER\n  2\nLAYER{i}\n 70\n0\n 62\n{i}\n  6\nCONTINUOUS\n")
    f.write("  0\nENDTAB\n  0\nENDSEC\n  0\nSECTION\n  2\nENTITIES\n")
    r = random.random
    for i in range(500_000):
        f.write(f"  0\nLINE\n  5\n{i + 256:X}\n  8\nLAYER{i % 8}\n"
                f" 10\n{r() * 10000:.6f}\n 20\n{r() * 10000:.6f}\n 30\n0.0\n"
                f" 11\n{r() * 10000:.6f}\n 21\n{r() * 10000:.6f}\n 31\n0.0\n")
    f.write("  0\nENDSEC\n  0\nEOF\n")
PY
export QT_QPA_PLATFORM=offscreen
measure() {  # prints "seconds kilobytes"
  /usr/bin/time -f "%e %M" -o t.txt "$@" >/dev/null 2>&1
  cat t.txt
}
read -r m_s m_kb < <(measure "$mirv" convert big.dxf out.wmf)
read -r e_s e_kb < <(measure /usr/bin/python3 -c "import ezdxf; ezdxf.readfile('big.dxf')")
size=$(stat -c %s big.dxf)
wmf=$(stat -c %s out.wmf)
echo "DXF $((size / 1000000)) MB, 500000 lines -> WMF $((wmf / 1000000)) MB"
echo "mirv convert: ${m_s} s, peak ${m_kb} kB"
echo "ezdxf load:   ${e_s} s, peak ${e_kb} kB"
/usr/bin/python3 -c "print(f'ratio ezdxf/mirv: {float(\"$e_s\") / max(float(\"$m_s\"), 0.01):.1f} (goal 5)')"
