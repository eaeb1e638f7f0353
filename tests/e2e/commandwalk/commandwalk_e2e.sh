#!/usr/bin/env bash
# The command walk of one program (platform/ui/scripted/commandwalk.h): started as the
# designer starts it on a fresh copy of the sample with the sample's run open (the designer
# itself with Layout1.QVL), every command of its menus and toolbars is run under each rule
# given, and the record is checked against the program's table (commandwalk.py, the tables
# beside it). Each rule starts from a fresh sample and a fresh settings folder.
#   commandwalk_e2e.sh <QvDesignR5> <staged data folder> <program> <rule>...
set -u
designer=$1
data=$2
program=$3
shift 3
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
walk_dir="$e2e_dir/commandwalk"
table="$walk_dir/$program.txt"
[ -f "$table" ] || fail "no table $table"

# How the designer starts each tool (its Tools menu) and the sample's run it opens.
declare -A menu=([QvGainR5]=901 [QvPlaceR5]=902 [QvStreamR5]=903 [QvMastR5]=906 [QvMontageR5]=913
  [QvSightR5]=912 [QvShadeR5]=914 [QvSceneR5]=918 [QvEchoR5]=917 [QvXformR5]=908 [QvMeshR5]=910
  [QvIsolineR5]=911)
declare -A run=([QvGainR5]=EnergyYield/YSMP001.QVY [QvPlaceR5]=Optimisation/OSMP001.QVO
  [QvStreamR5]=ZedeRazo/FSMP001.QVF [QvMastR5]=WindData/WSMP001.QVW
  [QvMontageR5]=Photomontage/SMP01.QVV [QvSightR5]=ZVI/ZSMP001.QVZ
  [QvShadeR5]=ShadowFlicker/KSMP001.QVK [QvSceneR5]=Quorvane3D/3SMP001.qv3 [QvEchoR5]=Radar/SMP01.QVD
  [QvXformR5]= [QvMeshR5]=SampleHill.GTH [QvIsolineR5]=Contours/SampleHill.CTH)
# The photomontage's start-up dialog is answered OK, as a planner starting it does.
declare -A startup=([QvMontageR5]=1)

fresh() {
  rm -rf "$work/Sample" "$work/user" "$work/data"
  cp -r "$data/Sample" "$work/Sample"
  first_start
}

# The states the table walks the program in besides the one it starts in, for a rule.
states_for() {
  sed -n "s/^(state \([A-Za-z0-9_-]*\)) | \(both\|$1\) | state | .*/\1/p" "$table"
}

walk_once() {
  local rule=$1 state=$2 name=$1${2:+-$2}
  echo "commandwalk: $program ($rule${state:+, in the state $state})"
  fresh
  rec="$work/walk-$program-$name"
  : > "$rec"
  open="QvDesignR5=$(rel "$work/Sample/Layout1.QVL")"
  commands=
  if [ "$program" != QvDesignR5 ]; then
    [ -n "${menu[$program]:-}" ] || fail "no Tools command starts $program"
    commands="QvDesignR5=${menu[$program]}"
    [ -n "${startup[$program]:-}" ] && commands="$commands;$program=${startup[$program]}"
    [ -n "${run[$program]}" ] && open="$open;$program=$(rel "$work/Sample/${run[$program]}")"
  elif [ -n "$state" ] && [ -n "${run[$state]:-}" ]; then
    # A state named after a tool: the designer with that tool running beside it on the
    # sample's run, started by the state's steps from the Tools menu.
    open="$open;$state=$(rel "$work/Sample/${run[$state]}")"
    [ -n "${startup[$state]:-}" ] && commands="$state=${startup[$state]}"
  fi
  # Only the walked program and the designer end by themselves; a tool running beside
  # the designer is ended by the walk.
  quit="QvDesignR5=1"
  [ "$program" != QvDesignR5 ] && quit="$quit;$program=1"
  # Outside the sample copy too: the home, settings, data and temporary folders, and the
  # current folder's own entries (where a name without a folder lands).
  mkdir -p "$work/tmp"
  outside="HOME=$(rel "$HOME"),SETTINGS=$(rel "$QV_USER_CONFIG_DIR"),DATA=$(rel "$QV_USER_DATA_DIR")"
  outside="$outside,TMP=$(rel "$work/tmp"),CWD=."
  start=$(date +%s%N)
  TMPDIR="$work/tmp" QV_WALK_OUTSIDE="$program=$outside" QV_OPEN_DOCUMENT="$open" QV_RUN_COMMANDS="$commands" QV_WALK_COMMANDS="$program=$rule" QV_WALK_STATE="$program=$state" \
    QV_WALK_RECORD="$program=$(rel "$rec")" QV_WALK_WATCH="$program=$(rel "$work/Sample")" \
    QV_WALK_TABLE="$program=$(rel "$table")" QV_SAVE_WINDOW="$program=$(rel "$work")/walk-%p-$name.png" \
    QV_QUIT_AFTER_PAINT="$quit" timeout "${walk_limit:-600}" "$(rel "$designer")" "$(rel "$work/Sample/Sample.QVP")" \
    2>"$work/stderr-$name"
  rc=$?
  seconds=$(( ($(date +%s%N) - start) / 1000000 ))
  [ $rc -eq 0 ] || echo "the designer ended with $rc: $(tail -5 "$work/stderr-$name")"
  python3 "$walk_dir/commandwalk.py" summary "$rec" 2>/dev/null | sed "s/\$/, $((seconds / 1000)).$(( seconds % 1000 / 100)) s in all/"
  python3 "$walk_dir/commandwalk.py" check "$table" "$rec" > "$work/faults-$name"
  status=$?
  cat "$work/faults-$name"
  [ $status -eq 0 ] && [ $rc -eq 0 ] || {
    [ -n "${QV_E2E_KEEP:-}" ] && mkdir -p "$QV_E2E_KEEP" && cp "$rec" "$QV_E2E_KEEP/"
    fail "the walk of $program ($rule${state:+, in the state $state}) found faults"
  }
  # The checker itself: a file written that the table does not allow is a fault.
  python3 "$walk_dir/commandwalk.py" planted "$table" "$rec" || fail "the checker missed a file written"
  [ -n "${QV_E2E_KEEP:-}" ] && mkdir -p "$QV_E2E_KEEP" && cp "$rec" "$QV_E2E_KEEP/"
  return 0
}

for rule in "$@"; do
  for state in "" $(states_for "$rule"); do
    walk_once "$rule" "$state"
  done
done
echo "Command walk of $program passed"
