#!/usr/bin/env bash
# The installation as a desktop sees it: `cmake --install` into a temporary prefix gives the
# programs on the path, the program folder with its machine values, the data folder with the
# sample, a valid desktop entry and icons for each program and the document types, through
# which each sample file would open in its own program (GIO answers as a file manager
# would); then the installed designer is started from its desktop entry's Exec line, takes
# the installation over, opens the installed sample and starts a tool from its Tools menu.
#   install_e2e.sh <build tree> <QvDesignR5 of that tree>
set -u
build=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 ||
  { echo "FAIL: cmake --install failed: $(tail -5 "$prefix.log")" >&2; rm -f "$prefix.log"; exit 1; }
rm -f "$prefix.log"
data="$prefix/share/quorvane/Data"
designer="$prefix/bin/QvDesignR5"
. "$(dirname "${BASH_SOURCE[0]}")/e2e.sh"
trap 'cleanup; rm -rf "$prefix"' EXIT
exe="$prefix/lib/quorvane/QVExe"
apps="$prefix/share/applications"

# The machine values name the installed folders, as the programs will find them.
registry="$prefix/lib/quorvane/etc/registry.txt"
[ -f "$registry" ] || fail "no machine values beside the program folder"
grep -qx "InstallPathApp=$exe" "$registry" || fail "the machine values do not name $exe"
grep -qx "InstallPathData=$data" "$registry" || fail "the machine values do not name $data"
[ ! -e "$prefix/lib/quorvane/etc/registry.lock" ] || fail "the writer's lock file was installed"
[ "$data/Sample/Maps/SampleMap.mapa" -nt "$data/Sample/Maps/SampleMap.jpg" ] ||
  fail "the installed map archive is not newer than its map"
for f in TOOLS.TXT ErrorNumber.h wake.dat; do
  [ -s "$exe/$f" ] || fail "the program folder lacks $f"
done

# Each desktop entry is valid, runs a program of the path that is the program folder's, and
# has its icon at each size.
entries=("$apps"/quorvane-*.desktop)
[ ${#entries[@]} -eq 13 ] || fail "${#entries[@]} desktop entries, not 13"
for entry in "${entries[@]}"; do
  out=$(desktop-file-validate "$entry" 2>&1) || fail "$(basename "$entry") is not valid: $out"
  ! grep -qi 'error\|warning' <<<"$out" || fail "$(basename "$entry"): $out"
  program=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$entry")
  [ "$(readlink -f "$prefix/bin/$program")" = "$exe/$program" ] && [ -x "$exe/$program" ] ||
    fail "$(basename "$entry") runs $program, which is not the program folder's"
  icon=$(sed -n 's/^Icon=//p' "$entry")
  xmllint --noout "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ||
    fail "the icon $icon.svg is not well-formed"
  for size in 48 256; do
    png="$prefix/share/icons/hicolor/${size}x$size/apps/$icon.png"
    [ "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x$size" ] ||
      fail "the icon $icon has no ${size}x$size picture"
  done
done

# A double-click on each of the sample's files (named as the suite names them, mostly in
# capitals) starts the program the file belongs to.
# A desktop offers only entries whose program is on the path.
update-mime-database "$prefix/share/mime" 2>/dev/null || fail "update-mime-database failed"
update-desktop-database "$apps" || fail "update-desktop-database failed"
look() {
  PATH="$prefix/bin:$PATH" XDG_DATA_HOME="$work/xdg-home" XDG_DATA_DIRS="$prefix/share:/usr/share" \
    LC_ALL=C gio "$@"
}
while read -r file program; do
  type=$(look info -a standard::content-type "$data/Sample/$file" |
    sed -n 's/^ *standard::content-type: //p')
  [[ $type == application/x-quorvane-* ]] || fail "$file is of the type '$type'"
  app=$(look mime "$type" | sed -n 's/^Default application for .*: //p')
  [ "$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$apps/$app" 2>/dev/null)" = "$program" ] ||
    fail "$file ($type) would open in '$app', not in $program"
done <<'EOF'
Sample.QVP QvDesignR5
Layout1.QVL QvDesignR5
Radar/SMP01.QVD QvEchoR5
ZVI/ZSMP001.QVZ QvSightR5
SMP001.GTH QvMeshR5
ZedeRazo/FSMP001.QVF QvStreamR5
Photomontage/SMP01.QVV QvMontageR5
Optimisation/OSMP001.QVO QvPlaceR5
ShadowFlicker/KSMP001.QVK QvShadeR5
EnergyYield/YSMP001.QVY QvGainR5
WindData/WSMP001.QVW QvMastR5
Quorvane3D/3SMP001.qv3 QvSceneR5
EOF

# The designer's desktop entry, its file the project in the user's own data folder, which the
# first start makes from the installed data; the layout then opens as File > Open Layout...
# The start is an ordinary user's (under root it drops to nobody, its folders given to it):
# the installation stays read-only to it and unchanged.
home="$work/home"
mkdir -p "$home" && mkdir -m 700 "$home/run"
as_user=(env)
if [ "$(id -u)" = 0 ]; then
  chmod 755 "$prefix" "$work" && chown -R 65534:65534 "$home" && chmod 644 "$QV_MESSAGE_SCRIPT" ||
    fail "cannot hand the user's folders over"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups env)
fi
touch "$work/before-start"
user_data="$home/data"
exec_line=$(sed -n 's/^Exec=//p' "$apps/quorvane-qvdesignr5.desktop")
read -r -a argv <<<"${exec_line//%f/$user_data/Sample/Sample.QVP}"
shot="$home/desktop.png"
"${as_user[@]}" PATH="$prefix/bin:$PATH" HOME="$home" XDG_RUNTIME_DIR="$home/run" \
  QV_USER_CONFIG_DIR="$home/settings" QV_USER_DATA_DIR="$user_data" QV_MESSAGE_RECORD="$home/record" \
  QV_OPEN_DOCUMENT="$user_data/Sample/Layout1.QVL" QV_SAVE_WINDOW="$shot" QV_QUIT_AFTER_PAINT=1 \
  timeout 90 "${argv[@]}" 2>"$work/stderr-desktop"
rc=$?
[ $rc -eq 0 ] || fail "the designer from its desktop entry ended with $rc: $(cat "$work/stderr-desktop")"
expect_messages "$home/record" "Checking installation registry settings"
changed=$(find "$prefix" -newer "$work/before-start" | head -3)
[ -z "$changed" ] || fail "the user's start changed the installation: $changed"
cmp -s "$user_data/Sample/Sample.QVP" "$data/Sample/Sample.QVP" ||
  fail "the user's sample is not the installed one"
grep -qx "PathApp=$exe" "$home/settings"/*.txt || fail "the user's settings do not name $exe"
sample locations "$user_data/Sample/Layout1.QVL" TURBINES > "$work/turbines"
[ "$(wc -l < "$work/turbines")" -eq 6 ] || fail "the installed layout has not six turbines"
expect_near "$shot" 3 dark 2 "a turbine" < "$work/turbines"

# The installed designer starts a tool from its Tools menu (the program folder's tool list):
# View Grid Data... on the site grid.
first_start
from_tools grid QvMeshR5 910 "$work/Sample/SampleHill.GTH" ""
expect_messages "$work/record-grid-QvDesignR5"
expect_messages "$work/record-grid-QvMeshR5"
expect_site_grid_drawn "$work/grid-QvMeshR5.png"
echo "installation end-to-end test passed"
