#!/usr/bin/env bash
# Installs the build into a temporary prefix and checks the tree: programs,
# launchers, icons, metainfo, blank bank, templates; validates the launchers
# and metainfo; starts the installed client once to see it make the user bank.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$1
prefix=$(mktemp -d)
home=$(mktemp -d)
trap 'rm -rf "$prefix" "$home"' EXIT
cmake --install "$build" --prefix "$prefix" >/dev/null

failed=0
expect() { [ -e "$prefix/$1" ] || { echo "missing: $1"; failed=1; }; }
for program in exampad bankpad; do expect "bin/$program"; done
expect share/exampad/blank/tk.mdb
expect "share/exampad/templates/试题批量导入模板.xls"
expect "share/exampad/templates/试题批量导入模板.xlsx"
expect share/doc/exampad/copyright
for id in net.exampractice.ExamPad net.exampractice.BankPad; do
  expect "share/applications/$id.desktop"
  expect "share/metainfo/$id.metainfo.xml"
  expect "share/icons/hicolor/scalable/apps/$id.svg"
  for size in 16 24 32 48 64 128 256; do expect "share/icons/hicolor/${size}x${size}/apps/$id.png"; done
  desktop-file-validate "$prefix/share/applications/$id.desktop" || failed=1
  appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml" >/dev/null || {
    appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"; failed=1; }
done

"$prefix/bin/exampad" --version | grep -q '^exampad [0-9]' || { echo "exampad --version"; failed=1; }
"$prefix/bin/bankpad" --help | grep -q 'BANK' || { echo "bankpad --help"; failed=1; }

# First start of the installed client in an empty home: the user bank is made
# from the installed blank copy, with the sample template beside it (the
# client then waits at its notice; it is stopped once both are there, or
# after 60 seconds).
( cd "$home" && HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home" \
    QT_QPA_PLATFORM=offscreen exec "$prefix/bin/exampad" >/dev/null 2>&1 ) &
client=$!
for _ in $(seq 600); do
  if cmp -s "$home/data/exampad/tk.mdb" "$prefix/share/exampad/blank/tk.mdb" &&
     [ -e "$home/data/exampad/试题批量导入模板.xls" ]; then break; fi
  kill -0 "$client" 2>/dev/null || break
  sleep 0.1
done
kill "$client" 2>/dev/null || true
wait "$client" 2>/dev/null || true
cmp -s "$home/data/exampad/tk.mdb" "$prefix/share/exampad/blank/tk.mdb" ||
  { echo "the user bank was not made from the blank copy"; failed=1; }
expect_home() { [ -e "$home/data/exampad/$1" ] || { echo "missing in the user bank's folder: $1"; failed=1; }; }
expect_home "试题批量导入模板.xls"

# The Debian package, made from the same build as scripts/package makes it
# (this needs `file` and dpkg-shlibdeps, which a fresh machine lacks).
packages=$(mktemp -d)
trap 'rm -rf "$prefix" "$home" "$packages"' EXIT
if (cd "$build" && cpack -G DEB -B "$packages" >"$packages/cpack.log" 2>&1); then
  deb=$(ls "$packages"/exampad_*.deb 2>/dev/null | head -n 1)
  if [ -z "$deb" ]; then
    echo "cpack made no package"; failed=1
  else
    contents=$(dpkg-deb -c "$deb" | awk '{print $6}')
    for path in ./usr/bin/exampad ./usr/bin/bankpad ./usr/share/exampad/blank/tk.mdb; do
      grep -qx -- "$path" <<<"$contents" || { echo "missing in the package: $path"; failed=1; }
    done
    grep -q 'libsqlite3' <<<"$(dpkg-deb -f "$deb" Depends)" ||
      { echo "the package names no library dependencies"; failed=1; }
  fi
else
  cat "$packages/cpack.log"; failed=1
fi

[ "$failed" = 0 ] && echo "install tree ok"
exit "$failed"
