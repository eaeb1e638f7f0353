#!/usr/bin/env bash
# Runs a program on a private X server for the tests that draw through OpenGL: Qt's xcb
# platform with its EGL integration, on Mesa's software renderer. Shared by every such
# test (CTest runs them through it) and the end-to-end scripts.
#   tests/support/xvfb.sh <program> [arguments...]
# xvfb-run -a takes the first free display number, and two starting at once can pick the
# same one: the server then fails before the program runs, so the start is tried again.
set -u
export QT_QPA_PLATFORM=xcb QT_XCB_GL_INTEGRATION=xcb_egl LIBGL_ALWAYS_SOFTWARE=1
marker=$(mktemp)
trap 'rm -f "$marker"' EXIT
for attempt in 1 2 3 4 5; do
  : > "$marker"
  xvfb-run -a -n $(( 100 + (RANDOM % 400) )) -s "-screen 0 1280x1024x24" \
    bash -c 'echo started > "$0"; exec "$@"' "$marker" "$@"
  rc=$?
  [ -s "$marker" ] && exit "$rc"
  sleep 0.$(( RANDOM % 9 + 1 ))
done
echo "xvfb.sh: no X server could be started" >&2
exit 1
