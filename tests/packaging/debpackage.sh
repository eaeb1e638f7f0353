#!/usr/bin/env bash
# CPack's .deb of the build tree: dpkg-deb reads its control data, which names the Debian
# packages of the libraries the programs link and of what they load by name; its files are
# the installation laid out under /usr, and its machine values name the folders where the
# package puts them, not the folder it was built in.
#   debpackage.sh <build tree> <QvDesignR5 of that tree>
set -u
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  fail "cpack failed: $(tail -20 "$work/cpack.log")"
debs=("$work"/out/quorvane_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no quorvane .deb: $(ls "$work/out")"
deb=${debs[0]}

dpkg-deb --info "$deb" >"$work/info" || fail "dpkg-deb cannot read the package"
grep -qx ' Package: quorvane' "$work/info" || fail "the package is not named quorvane"
grep -q '^ Architecture: amd64$\|^ Architecture: arm64$' "$work/info" || fail "no architecture"
depends=$(sed -n 's/^ Depends: //p' "$work/info")
for p in libqt6widgets6 libgdal32 libopenscenegraph161 qt6-qpa-plugins fonts-liberation2 \
         shared-mime-info; do
  [[ ", $depends," == *", $p"[\ ,]* ]] || fail "Depends lacks $p: $depends"
done

dpkg-deb --contents "$deb" | awk '{ print $6 }' | sed 's|^\./|/|' >"$work/files"
for f in /usr/bin/QvDesignR5 /usr/lib/quorvane/QVExe/QvDesignR5 /usr/lib/quorvane/QVExe/TOOLS.TXT \
         /usr/lib/quorvane/etc/registry.txt /usr/share/quorvane/Data/Sample/Sample.QVP \
         /usr/share/applications/quorvane-qvdesignr5.desktop /usr/share/mime/packages/quorvane.xml \
         /usr/share/icons/hicolor/48x48/apps/quorvane-qvdesignr5.png; do
  grep -qx -- "$f" "$work/files" || fail "the package lacks $f"
done
! grep -q '^/usr/\(QVExe\|Data\|etc\)/' "$work/files" || fail "the package has folders of the prefix's top"
! grep -q 'registry\.lock$\|_test$' "$work/files" || fail "the package holds build leftovers"

dpkg-deb -x "$deb" "$work/root" || fail "dpkg-deb cannot unpack the package"
registry="$work/root/usr/lib/quorvane/etc/registry.txt"
grep -qx 'InstallPathApp=/usr/lib/quorvane/QVExe' "$registry" &&
  grep -qx 'InstallPathData=/usr/share/quorvane/Data' "$registry" ||
  fail "the machine values do not name the package's folders: $(grep ^Install "$registry")"
[ "$(readlink "$work/root/usr/bin/QvDesignR5")" = ../lib/quorvane/QVExe/QvDesignR5 ] ||
  fail "/usr/bin/QvDesignR5 does not lead to the program folder"
for entry in "$work"/root/usr/share/applications/*.desktop; do
  out=$(desktop-file-validate "$entry" 2>&1) || fail "$(basename "$entry") is not valid: $out"
done
echo "Debian package test passed: $(basename "$deb"), $(du -h "$deb" | cut -f1)"
