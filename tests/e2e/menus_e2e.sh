#!/usr/bin/env bash
# What the menus promise, in every program of the suite: the designer on the sample project
# starts each tool from its Tools menu (the photomontage's start-up dialog answered OK), and
# each program's saved window lists its menus.
# Every shortcut a menu text shows is bound to one command of the window, every menu of the
# bar opens with Alt and its letter, and no two items of a menu share a letter unless the
# menu's own texts give them the same one (tests/e2e/menus.py).
#   menus_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/e2e.sh"
first_start

tools="QvGainR5 QvPlaceR5 QvStreamR5 QvMastR5 QvMontageR5 QvSightR5 QvShadeR5 QvSceneR5 QvEchoR5 QvXformR5 QvMeshR5 QvIsolineR5"
QV_MESSAGE_RECORD="$(rel "$work")/record-menus-%p" QV_OPEN_DOCUMENT="QvDesignR5=$(rel "$work/Sample/Layout1.QVL")" \
  QV_RUN_COMMANDS="QvDesignR5=901 902 903 906 913 912 914 918 917 908 910 911;QvMontageR5=1" \
  QV_SAVE_WINDOW="$(rel "$work")/menus-%p.png" QV_QUIT_AFTER_PAINT=1 \
  timeout "${e2e_run_limit:-120}" "$(rel "$designer")" "$(rel "$work/Sample/Sample.QVP")" 2>"$work/stderr-menus"
rc=$?
[ $rc -eq 0 ] || fail "the designer starting the tools ended with $rc: $(cat "$work/stderr-menus")"
lists=("$work/menus-QvDesignR5.png.txt")
for tool in $tools; do
  [ -f "$work/menus-$tool.png.txt" ] || fail "$tool saved no window: $(cat "$work/stderr-menus")"
  lists+=("$work/menus-$tool.png.txt")
done
python3 "$e2e_dir/menus.py" "${lists[@]}" || fail "the menus promise what the programs do not do"
echo "Menus end-to-end test passed"
