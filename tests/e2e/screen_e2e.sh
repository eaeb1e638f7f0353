#!/usr/bin/env bash
# The windows as the X server shows them, not as the program would render them: on a
# private X server (tests/support/xvfb.sh), the designer started as run-sample.sh starts
# it for the first time, on a copy of the sample whose layout is cut short. The splash and
# each message that comes up are painted on the screen (a message's background and its
# text), and OK goes on;
# once the layout has been refused, a menu and a dialog opened over the rulers and closed
# again leave the window as it was, and Alt+F, X and OK end the designer.
#   screen_e2e.sh <QvDesignR5> <staged data folder>
set -u
designer=$1
data=$2
. "$(dirname "${BASH_SOURCE[0]}")/e2e.sh"
[ -n "${DISPLAY:-}" ] || fail "no X server (run through tests/support/xvfb.sh)"
export QT_QPA_PLATFORM=xcb
# Real message boxes, not the script's answers.
unset QV_MESSAGE_SCRIPT

layout="$work/Sample/Layout1.QVL"
head -c $(( $(stat -c %s "$layout") / 2 )) "$layout" > "$work/cut.QVL"
mv "$work/cut.QVL" "$layout"
# The start-up's own pause behind the splash.
QV_NO_SPLASH= QV_OPEN_DOCUMENT="QvDesignR5=$(rel "$layout")" "$(rel "$designer")" "$(rel "$work/Sample/Sample.QVP")" \
  2>"$work/stderr" &
hub=$!

# The window of a title once it is mapped; empty after the seconds given.
window_named() {
  local id
  for _ in $(seq $(( $2 * 10 ))); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    kill -0 "$hub" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Saves what the screen shows where a window lies (windows over it included) as <name>.png.
capture() {
  local WIDTH HEIGHT X Y WINDOW SCREEN
  eval "$(xdotool getwindowgeometry --shell "$1")"
  import -window root -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$work/$2.png" 2>/dev/null ||
    fail "the window $2 could not be captured"
}

# The splash during the start-up's pause: the designer's picture at its own size (small
# icons of 16 pixels), painted at once: its blue and its white lettering.
splash=$(window_named '^QvDesignR5$' 20) || fail "no splash window came up"
sleep 0.3
capture "$splash" splash
[ "$(identify -format '%w %h' "$work/splash.png")" = "480 240" ] ||
  fail "the splash is not the picture's size: $(identify -format '%w %h' "$work/splash.png")"
blue=$(pixels "$work/splash.png" count 0 0 479 239 31,78,121,10)
white=$(pixels "$work/splash.png" count 0 0 479 239 light)
[ "$blue" -gt 80000 ] && [ "$white" -gt 200 ] ||
  fail "the splash is not painted ($blue blue and $white white pixels)"

# The three messages of this start (the first start's "Checking installation registry
# settings", the cut layout's, and "Error opening" it): each must show a light background
# with dark text on the screen, and is answered with OK.
for boxes in 1 2 3; do
  box=$(window_named '^Quorvane$' 30) || fail "message $boxes did not come up"
  # What the box shows is there in well under a second; the faulty box stayed blank.
  sleep 0.5
  capture "$box" "box$boxes"
  read -r bw bh < <(identify -format '%w %h' "$work/box$boxes.png")
  light=$(pixels "$work/box$boxes.png" count 0 0 $((bw - 1)) $((bh - 1)) light)
  dark=$(pixels "$work/box$boxes.png" count 0 0 $((bw - 1)) $((bh - 1)) dark)
  [ "$light" -gt $((bw * bh / 2)) ] && [ "$dark" -gt 20 ] ||
    fail "message $boxes is not painted on the screen ($light light and $dark dark of $((bw * bh)) pixels)"
  xdotool windowfocus "$box" sleep 0.2 key Return 2>/dev/null
  for _ in $(seq 40); do
    xdotool search --onlyvisible --name '^Quorvane$' 2>/dev/null | grep -qx "$box" || break
    sleep 0.1
  done
done
main=$(window_named '^Quorvane Designer' 30) || fail "the designer's window did not come up"

# The window before and after a menu over its rulers, and a dialog over them: the same
# pixels.
sleep 0.5
capture "$main" before
xdotool windowfocus --sync "$main" key alt+f 2>/dev/null
sleep 0.5
capture "$main" open
xdotool key Escape
sleep 0.5
capture "$main" menu
xdotool windowfocus --sync "$main" key alt+f u 2>/dev/null
dialog=$(window_named '^Page Setup$' 4) || fail "File > Page Setup... did not come up"
sleep 0.5
capture "$main" over
xdotool windowfocus "$dialog" sleep 0.2 key Escape 2>/dev/null
sleep 0.5
capture "$main" dialog
for shown in open over; do
  [ "$(compare -metric AE "$work/before.png" "$work/$shown.png" null: 2>&1)" != 0 ] ||
    fail "the capture does not show what covers the window ($shown)"
done
for after in menu dialog; do
  changed=$(compare -metric AE "$work/before.png" "$work/$after.png" null: 2>&1)
  [ "$changed" = 0 ] || fail "the window keeps pieces of the closed $after ($changed pixels changed)"
done
# Alt+F, X as a planner leaves: File > Exit asks, and OK ends the designer.
xdotool windowfocus --sync "$main" key alt+f sleep 0.3 key x 2>/dev/null
box=$(window_named '^Quorvane$' 10) || fail "Alt+F, X did not reach File > Exit"
xdotool windowfocus "$box" sleep 0.2 key Return 2>/dev/null
for _ in $(seq 100); do kill -0 "$hub" 2>/dev/null || break; sleep 0.1; done
kill -0 "$hub" 2>/dev/null && fail "the designer did not end after File > Exit and OK"
wait "$hub"
rc=$?
hub=
[ $rc -eq 0 ] || fail "the designer ended with $rc after File > Exit"
echo "Screen end-to-end test passed"
