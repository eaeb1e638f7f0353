#!/usr/bin/env bash
# Makes the README's picture, docs/designer.png: the staged designer (build it first) on a
# fresh copy of the sample, started as run-sample.sh starts it, the sample's layout open,
# saved by the designer's own scripted run on a private X server (there the main window
# takes its first-start size, as on a planner's screen).
#   scripts/make-screenshot.sh [build tree]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/ci}
designer="$build/QVExe/QvDesignR5"
[ -x "$designer" ] || { echo "make-screenshot: no staged designer in $build" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/run"
# Its own settings, data and runtime folders; the first start's message answered.
printf 'OK\n' > "$work/answers"
export XDG_RUNTIME_DIR="$work/run" QV_USER_CONFIG_DIR="$work/settings" \
  QV_USER_DATA_DIR="$work/data" QV_MESSAGE_SCRIPT="$work/answers" QV_MESSAGE_RECORD="$work/record"
unset QV_MACHINE_CONFIG_DIR
QV_OPEN_DOCUMENT="$work/data/Sample/Layout1.QVL" QV_SAVE_WINDOW="$work/designer.png" \
  QV_QUIT_AFTER_PAINT=1 timeout 120 tests/support/xvfb.sh "$designer" "$work/data/Sample/Sample.QVP"
[ "$(cat "$work/record")" = "Checking installation registry settings" ] ||
  { echo "make-screenshot: the designer said: $(cat "$work/record")" >&2; exit 1; }
cp "$work/designer.png" docs/designer.png
echo "make-screenshot: docs/designer.png ($(identify -format '%wx%h' docs/designer.png 2>/dev/null || echo saved))"
