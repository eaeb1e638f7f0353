#!/usr/bin/env bash
# The staged installation keeps its date and time across rebuilds and stamps them anew
# when a folder changes.
#   stageinstall_test.sh <qv_stageinstall>
set -u
tool=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
value() { sed -n "s/^$1=//p" "$work/etc/registry.txt"; }
"$tool" "$work/etc" /q/QVExe /q/Data || exit 1
date1=$(value InstallDate) time1=$(value InstallTime)
[ -n "$date1" ] && [ -n "$time1" ] || { echo "FAIL: no date or time"; exit 1; }
[ "$(value Version)" = 5.1.1.2 ] && [ "$(value InstallNew)" = YES ] || { echo "FAIL: values"; exit 1; }
sleep 1.1
"$tool" "$work/etc" /q/QVExe /q/Data || exit 1
[ "$(value InstallTime)" = "$time1" ] && [ "$(value InstallDate)" = "$date1" ] ||
  { echo "FAIL: a rebuild changed the date or time"; exit 1; }
"$tool" "$work/etc" /q/QVExe /q/Data2 || exit 1
[ "$(value InstallPathData)" = /q/Data2 ] || { echo "FAIL: data folder"; exit 1; }
[ "$(value InstallTime)" != "$time1" ] || { echo "FAIL: a changed folder kept the time"; exit 1; }
echo "stage install test passed"
