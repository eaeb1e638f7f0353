#!/usr/bin/env bash
# Checks that scripts/install-deps.sh names every Debian package the build used: each
# package owning a file the build read (CMake package folders and found files, headers in
# the compiler's dependency records, libraries on the link lines) must be in the script's
# list or installed as a dependency of a package in it. A machine with more installed
# than the list would otherwise build here and fail on a fresh one.
#   scripts/check-deps.sh [build-dir] [--drop PKG]...   (--drop checks the list without PKG)
set -euo pipefail
cd "$(dirname "$0")/.."
src=$(pwd)
build=build/ci
drop=()
while [ $# -gt 0 ]; do
  case "$1" in
    --drop) drop+=("$2"); shift 2 ;;
    *) build=$1; shift ;;
  esac
done
[ -f "$build/CMakeCache.txt" ] || { echo "check-deps: no CMake cache in $build" >&2; exit 2; }
build=$(cd "$build" && pwd)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The script's list, less any package dropped for the check; a clang build (the sanitizer and
# fuzz presets) may use what --fuzz adds.
extra=()
grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang' "$build/CMakeCache.txt" && extra=(--fuzz)
mapfile -t listed < <(bash scripts/install-deps.sh "${extra[@]}" --list)
for d in "${drop[@]}"; do
  for i in "${!listed[@]}"; do [ "${listed[$i]}" = "$d" ] && unset 'listed[i]'; done
done
[ ${#listed[@]} -gt 0 ] || { echo "check-deps: install-deps.sh lists no packages" >&2; exit 2; }

# What the listed packages bring in: the closure of their dependencies. Not --installed:
# that drops virtual packages (libopenscenegraph-dev needs <libglu-dev>) with their providers.
{
  printf '%s\n' "${listed[@]}"
  apt-cache depends --recurse --no-recommends --no-suggests --no-conflicts \
      --no-breaks --no-replaces --no-enhances "${listed[@]}" 2>/dev/null |
    sed -n -e 's/^ *|\?\(Pre\)\?Depends: //p' -e 's/^ \{4\}\([a-z0-9]\)/\1/p' -e '/^[a-z0-9]/p'
} | sed -e 's/[<>]//g' -e 's/:.*//' | sort -u >"$work/allowed"

# Files the build used, each with the place that named it.
{
  # CMake package folders: the config files in them, and files the cache found. (With "if",
  # not "&&": a last entry without a file must not end the loop, and the script, in failure.)
  sed -n -e 's/^\([A-Za-z0-9_]*_DIR\):PATH=\(\/.*\)$/\1 \2/p' "$build/CMakeCache.txt" |
    while read -r key dir; do
      [ -d "$dir" ] || continue
      for f in "$dir"/*onfig.cmake; do
        if [ -f "$f" ]; then printf '%s\tCMake cache %s\n' "$f" "$key"; fi
      done
    done
  sed -n -e 's/^\([A-Za-z0-9_]*\):FILEPATH=\(\/.*\)$/\1 \2/p' "$build/CMakeCache.txt" |
    while read -r key f; do
      if [ -f "$f" ]; then printf '%s\tCMake cache %s\n' "$f" "$key"; fi
    done
  # Headers from the compiler's dependency records.
  ninja -C "$build" -t deps 2>/dev/null |
    awk '/^[^ ]/ { obj = $1; sub(/:$/, "", obj); next }
         $1 ~ /^\// { if (!seen[$1]++) printf "%s\theader of %s\n", $1, obj }'
  # Libraries on the link lines.
  grep -h '^ *LINK_LIBRARIES = ' "$build/build.ninja" | sed 's/^ *LINK_LIBRARIES = //' | tr ' ' '\n' |
    grep '^/' | sort -u | sed 's/$/\tlinked library/'
} | grep -v -e "^$src/" -e "^$build/" | sort -u -t$'\t' -k1,1 >"$work/used"

# Owning package of each file: the dpkg file lists, with /usr-merged paths tried both ways.
awk -F'\t' '{ print $1; if ($1 ~ /^\/usr\//) print substr($1, 5); else print "/usr" $1 }' "$work/used" |
  sort -u >"$work/paths"
grep -H -F -x -f "$work/paths" /var/lib/dpkg/info/*.list 2>/dev/null |
  sed -e 's|^/var/lib/dpkg/info/||' -e 's/\.list:/\t/' -e 's/:[a-z0-9]*\t/\t/' |
  awk -F'\t' '{ p = $2; if (p ~ /^\/usr\//) p = substr(p, 5); print p "\t" $1 }' | sort -u >"$work/owners"

# Files that no list names directly (a symbolic link on the way): by their real path.
awk -F'\t' 'NR == FNR { owned[$1] = 1; next }
             { k = $1; if (k ~ /^\/usr\//) k = substr(k, 5); if (!(k in owned)) print $1 }' \
    "$work/owners" "$work/used" | while read -r f; do
  real=$(readlink -f "$f")
  [[ $real == /usr/* ]] && real=${real#/usr}
  for p in $(grep -l -F -x -e "$real" -e "/usr$real" /var/lib/dpkg/info/*.list 2>/dev/null |
             sed -e 's|.*/||' -e 's/\.list$//' -e 's/:.*//'); do
    k=$f; [[ $k == /usr/* ]] && k=${k#/usr}
    printf '%s\t%s\n' "$k" "$p"
  done
done >>"$work/owners"

# A file is covered when one of its owners is allowed; files of no package (made by a
# maintainer script, or local) name nothing.
awk -F'\t' -v A="$work/allowed" -v O="$work/owners" '
  BEGIN { while ((getline l < A) > 0) allowed[l] = 1
          while ((getline l < O) > 0) { split(l, f, "\t"); own[f[1]] = own[f[1]] " " f[2] } }
  { k = $1; if (k ~ /^\/usr\//) k = substr(k, 5)
    if (!(k in own)) next
    n = split(own[k], ps, " "); ok = 0
    for (i = 1; i <= n; i++) if (ps[i] in allowed) ok = 1
    if (ok) next
    for (i = 1; i <= n; i++) if (!(ps[i] in told)) {
      told[ps[i]] = 1; missing++
      printf "check-deps: package %s is not installed by scripts/install-deps.sh: %s (%s)\n", ps[i], $1, $2 } }
  END { if (missing) { printf "check-deps: %d package(s) missing from scripts/install-deps.sh\n", missing; exit 1 } }
' "$work/used"
echo "check-deps: $(wc -l <"$work/used") files of $(cut -f2 "$work/owners" | sort -u | wc -l) packages, all installed by scripts/install-deps.sh"
