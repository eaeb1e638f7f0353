#!/usr/bin/env bash
# Installs the Debian 12 packages the suite builds and tests with.
#   scripts/install-deps.sh [--fuzz] [--bench] [--list]
# --fuzz adds clang and its sanitizer and libFuzzer run-times, for the asan and fuzz presets.
# --bench adds the outside tools the benchmarks time beside ours that the tests do not need
# (GRASS's r.viewshed, large); a benchmark says so when one is missing.
set -euo pipefail
PKGS=(cmake g++ ninja-build ccache pkg-config
      qt6-base-dev qt6-charts-dev libqt6opengl6-dev qt6-image-formats-plugins qt6-datavisualization-dev qt6-declarative-dev
      libgdal-dev gdal-bin libshp-dev libopenscenegraph-dev libpng-dev libjpeg-dev
      libegl-dev libgl1-mesa-dri libfontconfig-dev libfreetype-dev xvfb xauth fonts-dejavu-core fonts-liberation2
      libgtest-dev libgmock-dev libbenchmark-dev
      libfftw3-dev python3-numpy python3-scipy librsvg2-bin hp2xx libxml2-utils python3-ephem
      python3-gdal proj-bin python3-pyproj
      libavformat-dev libavcodec-dev libswscale-dev libavutil-dev ffmpeg
      poppler-utils  # pdftotext and pdftoppm read the printed pages back
      dpkg-dev file desktop-file-utils shared-mime-info libglib2.0-bin  # the .deb's dependencies, desktop entries and file types
      xdotool imagemagick)  # the last two drive the windows by hand under Xvfb and save them
FUZZ_PKGS=(clang libclang-rt-14-dev)
BENCH_PKGS=(grass-core)
list=0
for a in "$@"; do
  case "$a" in
    --fuzz) PKGS+=("${FUZZ_PKGS[@]}") ;;
    --bench) PKGS+=("${BENCH_PKGS[@]}") ;;
    --list) list=1 ;;
    *) echo "install-deps: unknown option $a" >&2; exit 2 ;;
  esac
done
# --list prints the packages, one a line, for scripts/check-deps.sh.
if [ "$list" = 1 ]; then
  printf '%s\n' "${PKGS[@]}"
  exit 0
fi
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
