#!/usr/bin/env bash
# The 3D view on the screen follows the view's changes by itself, as a planner sees it on a
# private X server (tests/support/xvfb.sh): Tools > Quorvane 3D on the sample's run, the
# mouse away from the window. Plan > Show Plan View shows the terrain from above on the
# screen, and again the landscape when it is switched off; View > Full Screen shows the view
# where the menu and the bars were, and Esc brings them back. Each picture is looked at once
# the screen has changed and then stayed still; no key or mouse move is needed for it.
#   scene3d_screen_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/../e2e.sh"
. "$(dirname "${BASH_SOURCE[0]}")/scene3d_data.sh"
[ -n "${DISPLAY:-}" ] || fail "no X server (run through tests/support/xvfb.sh)"
export QT_QPA_PLATFORM=xcb
first_start
install_scene_data
run="$work/Sample/Quorvane3D/3SMP001.qv3"
steps=
for n in 1 2 3; do steps+="waitfile:$(rel "$work/go$n") "; case $n in 3) steps+="32845 ";; *) steps+="32871 ";; esac; done
QV_MESSAGE_RECORD="$(rel "$work")/record-screen-%p" \
  QV_OPEN_DOCUMENT="QvDesignR5=$(rel "$work/Sample/Layout1.QVL");QvSceneR5=$(rel "$run")" \
  QV_RUN_COMMANDS="QvDesignR5=918;QvSceneR5=$steps" \
  "$(rel "$designer")" "$(rel "$work/Sample/Sample.QVP")" 2>"$work/stderr" &
hub=$!
xdotool mousemove 0 0 2>/dev/null

scene=
for _ in $(seq 1200); do
  scene=$(xdotool search --onlyvisible --name '^Quorvane 3D' 2>/dev/null | head -1)
  [ -n "$scene" ] && grep -q "InitView() - completed" "$work/stderr" && break
  kill -0 "$hub" 2>/dev/null || fail "the designer ended: $(cat "$work/stderr")"
  sleep 0.1
done
[ -n "$scene" ] || fail "the 3D window did not come up: $(tail -3 "$work/stderr")"
eval "$(xdotool getwindowgeometry --shell "$scene")"
# Away from the window, so that no mouse move over the view draws for it.
xdotool mousemove $((X + WIDTH + 20)) $((Y + HEIGHT + 20))

# What the screen shows where the window lies, as a checksum and as <name>.png.
shown() { import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage rgb:- 2>/dev/null | md5sum; }
capture() { import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/$1.png" 2>/dev/null; }
# Once the screen differs from the checksum given (the command has run), waits until two
# looks half a second apart agree, then captures it.
settled() {
  local before=$1 last now
  for _ in $(seq 120); do
    now=$(shown)
    [ "$now" != "$before" ] && break
    sleep 0.1
  done
  [ "$now" != "$before" ] || fail "the screen did not change for $2"
  for _ in $(seq 60); do
    sleep 0.5
    last=$now now=$(shown)
    [ "$now" = "$last" ] && break
  done
  capture "$2"
}
# Sky (blue over green and red) or grass (green over both) in the view's middle, the rows
# below the toolbar rows and above the control panel.
look() {
  E2E_DIR="$e2e_dir" python3 - "$work/$1.png" <<'PY'
import os, sys
sys.path.insert(0, os.environ["E2E_DIR"])
from pixels import Picture
p = Picture(sys.argv[1])
p.at(0, 0)
w, h = p.width, p.height
sky = grass = 0
for y in range(h // 6, h // 3):
    for x in range(w // 2 - 40, w // 2 + 40, 4):
        r, g, b = p.at(x, y)[:3]
        sky += b > g + 20 and b > r + 20
        grass += g > r + 20 and g > b + 20
top = sum(1 for x in range(20, 200, 4) if sum(p.at(x, 8)[:3]) > 3 * 200)
print("%s %s %s" % ("sky" if sky > grass else "grass", sky + grass, "menu" if top > 30 else "view"))
PY
}
# The first picture, once the scene has been drawn.
for _ in $(seq 100); do
  capture home
  read -r what _ top < <(look home)
  [ "$what $top" = "sky menu" ] && break
  sleep 0.2
done
[ "$what $top" = "sky menu" ] || fail "the 3D window does not show the landscape under its menu: $(look home)"

before=$(shown)
touch "$work/go1"
settled "$before" plan
read -r what _ _ < <(look plan)
[ "$what" = grass ] || fail "Plan > Show Plan View left the landscape on the screen: $(look plan)"

before=$(shown)
touch "$work/go2"
settled "$before" landscape
read -r what _ _ < <(look landscape)
[ "$what" = sky ] || fail "leaving the plan view left the plan on the screen: $(look landscape)"

before=$(shown)
touch "$work/go3"
settled "$before" full
read -r what _ top < <(look full)
[ "$what $top" = "sky view" ] || fail "View > Full Screen does not show the view where the menu was: $(look full)"

before=$(shown)
xdotool windowfocus "$scene" 2>/dev/null
sleep 0.2
xdotool key Escape
settled "$before" normal
read -r what _ top < <(look normal)
[ "$what $top" = "sky menu" ] || fail "Esc did not bring back the window with its menu: $(look normal)"
expect_messages "$work/record-screen-QvSceneR5"
echo "3D screen end-to-end test passed"
