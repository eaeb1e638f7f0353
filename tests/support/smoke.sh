# Sourced by the programs' smoke tests once the script has set -u and named $data (the
# staged data folder) and $designer (the designer program): a work folder removed at exit
# with the processes started ($hub the designer, $other one more), fail with every message
# record, an offscreen start in a home, user settings scope, user data folder and runtime
# folder of its own with three OK answers scripted, and the sample project in $work/Sample.
work=$(mktemp -d)
hub=
other=
# The automation folder of a user settings folder's scope: the 64-bit FNV-1a hash of the
# folder's canonical path, in 16 hexadecimal digits, below the runtime folder.
#   scope_folder <settings folder>
scope_folder() {
  python3 -c 'import sys
h = 0xcbf29ce484222325
for b in sys.argv[1].encode():
    h = ((h ^ b) * 0x100000001b3) & 0xFFFFFFFFFFFFFFFF
print("%s/quorvane-automation/%016x" % (sys.argv[2], h))' "$(realpath -m "$1")" "$work/run"
}
sockets=$(scope_folder "$work/user")
cleanup() {
  [ -n "$other" ] && kill -9 "$other" 2>/dev/null
  [ -n "$hub" ] && kill -9 "$hub" 2>/dev/null
  # A tool whose designer a time limit stopped lives on (and keeps the test's output
  # open): every program of this test's own settings folder goes too.
  local p
  for p in /proc/[0-9]*; do
    grep -qzxF "QV_USER_CONFIG_DIR=$work/user" "$p/environ" 2>/dev/null && kill -9 "${p#/proc/}" 2>/dev/null
  done
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "FAIL: $*" >&2
  for r in "$work"/record*; do [ -f "$r" ] && sed "s|^|  $(basename "$r"): |" "$r" >&2; done
  exit 1
}

export QT_QPA_PLATFORM=offscreen
# A home of its own: a print into a PDF file goes there.
export HOME="$work/home"
mkdir -p "$HOME"
export QV_USER_CONFIG_DIR="$work/user"
export QV_USER_DATA_DIR="$work/data"
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
unset QV_MACHINE_CONFIG_DIR
export QV_MESSAGE_SCRIPT="$work/script"
printf 'OK\nOK\nOK\n' > "$QV_MESSAGE_SCRIPT"
# The designer starts without its splash and the pause behind it; the screen's test and the
# smoke test's timed start have them.
export QV_NO_SPLASH=1
cp -r "$data/Sample" "$work/Sample"

# Without a designer the program ends at once with 1 and its message.
#   expect_refused_alone <program> <grep options> <message pattern>
expect_refused_alone() {
  QV_MESSAGE_RECORD="$work/record-alone" timeout 60 "$1"
  local rc=$?
  [ $rc -eq 1 ] || fail "a start without the designer ended with $rc"
  grep "$2" "$3" "$work/record-alone" || fail "a start without the designer did not say why"
}

# Up to 30 s for the designer's project object and, when named, the file; 1 if not. The
# object's socket is bound under a private name and then renamed, so any file in the
# folder is not yet a designer that answers.
designer_socket="$sockets/{211986A2-8CB3-FA50-BB53-D816194E116B}"
wait_for_designer() {
  for _ in $(seq 300); do
    [ -S "$designer_socket" ] && [ -z "${1:-}" -o -f "${1:-}" ] && return 0
    sleep 0.1
  done
  return 1
}

# The designer on the sample project, until its working copy of the project is there.
start_designer_on_sample() {
  QV_MESSAGE_RECORD="$work/record-designer" "$designer" "$work/Sample/Sample.QVP" >/dev/null 2>&1 &
  hub=$!
  wait_for_designer "$work/Sample/Sample.QP\$" || fail "the designer did not open the project"
}

# The first start makes <module> and <module>/Results and says so once; the second start
# says nothing. <name> names the program in the failures.
#   expect_module_folders_made <program> <module> <name>
expect_module_folders_made() {
  local n rc
  for n in 1 2; do
    QV_MESSAGE_RECORD="$work/record-$n" QV_QUIT_AFTER_PAINT=1 timeout 60 "$1"
    rc=$?
    [ $rc -eq 0 ] || fail "$3 start $n ended with $rc"
  done
  [ -d "$work/Sample/$2/Results" ] || fail "no module folders in the project"
  [ "$(grep -c "^This appears to be the first time that $2 has" "$work/record-1")" = 1 ] ||
    fail "the first start did not say it made the folders"
  [ ! -s "$work/record-2" ] || fail "the second start said something"
}

# An automation start is refused even with the designer there: "<name> must already be
# running".
#   expect_automation_start_refused <program> <name>
expect_automation_start_refused() {
  QV_MESSAGE_RECORD="$work/record-server" timeout 60 "$1" /Embedding
  local rc=$?
  [ $rc -eq 1 ] || fail "an automation start ended with $rc"
  grep -qx "$2 must already be running\\\\n" "$work/record-server" ||
    fail "an automation start was not refused"
}

# A start that paints and ends with 0, says nothing and leaves the project's folders as
# they were. <name> names the program in the failures.
#   expect_quiet_start <name> <program> [arguments...]
expect_quiet_start() {
  local name=$1 before after rc
  shift
  before=$(cd "$work/Sample" && find . | sort)
  QV_MESSAGE_RECORD="$work/record-1" QV_QUIT_AFTER_PAINT=1 timeout 60 "$@"
  rc=$?
  [ $rc -eq 0 ] || fail "$name ended with $rc"
  [ ! -s "$work/record-1" ] || fail "the start said something"
  after=$(cd "$work/Sample" && find . | sort)
  [ "$before" = "$after" ] || fail "the start changed the project's folders"
}
