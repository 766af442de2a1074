#!/usr/bin/env bash
# Usage: InstallTest.sh SOURCE-FOLDER BUILD-FOLDER (after a build)
# Checks the desktop entry and the metainfo with their validators, installs into a temporary
# prefix and checks that each file a desktop and a package need is there.
set -uo pipefail
source_dir=$1
build_dir=$2
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

desktop_entry=share/applications/org.example.pellomar.desktop
metainfo=share/metainfo/org.example.pellomar.metainfo.xml

desktop-file-validate "$source_dir/$desktop_entry" || fail "desktop-file-validate $desktop_entry"
# Warnings and pedantic notes print but pass; only errors fail.
appstreamcli validate --no-net "$source_dir/$metainfo" || fail "appstreamcli validate $metainfo"

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
if ! output=$(cmake --install "$build_dir" --prefix "$prefix" 2>&1); then
  echo "$output"
  fail "cmake --install"
fi

for program in bin/pellomar bin/pellomar-db; do
  [[ -f $prefix/$program && -x $prefix/$program ]] || fail "$program is missing or not executable"
done
# The modules loaded when first needed, where the installed program looks for them.
for module in pellomar-chart pellomar-print; do
  found=$(find "$prefix" -path "*/pellomar/$module.so")
  if [[ -z $found ]]; then
    fail "$module.so is not installed"
    continue
  fi
  # The installed program names the modules' folder relative to its own.
  folder=$(realpath --relative-to="$prefix/bin" "$(dirname "$found")")
  grep -qaF "$folder" "$prefix/bin/pellomar" || fail "bin/pellomar does not look in $folder"
done
for file in "$desktop_entry" "$metainfo" share/pellomar/readme.txt share/doc/pellomar/copyright \
  share/doc/pellomar/LICENSE; do
  [[ -f $prefix/$file && -s $prefix/$file ]] || fail "$file is missing or empty"
done
# Read together, the metainfo's launchable names the installed desktop entry.
appstreamcli validate-tree --no-net "$prefix" || fail "appstreamcli validate-tree of the install"
# The menu starts the installed program with the installed icon.
grep -qx 'Exec=pellomar' "$source_dir/$desktop_entry" || fail "$desktop_entry: Exec is not pellomar"
grep -qx 'Icon=pellomar' "$source_dir/$desktop_entry" || fail "$desktop_entry: Icon is not pellomar"
# The menu starts the program in the installed share/pellomar, so the About text is the
# shipped one, whatever readme.txt the home folder holds.
grep -qx "Path=$prefix/share/pellomar" "$prefix/$desktop_entry" ||
  fail "$desktop_entry: Path is not $prefix/share/pellomar"
desktop-file-validate "$prefix/$desktop_entry" || fail "desktop-file-validate installed $desktop_entry"
# The installed files are the checked ones, byte for byte (the entry apart from its Path=).
grep -vx "Path=$prefix/share/pellomar" "$prefix/$desktop_entry" | cmp -s "$source_dir/$desktop_entry" - ||
  fail "$desktop_entry differs from the source's by more than its Path="
cmp -s "$source_dir/$metainfo" "$prefix/$metainfo" || fail "$metainfo differs from the source's"
cmp -s "$source_dir/readme.txt" "$prefix/share/pellomar/readme.txt" ||
  fail "share/pellomar/readme.txt differs from readme.txt"
grep -q 'GNU GENERAL PUBLIC LICENSE' "$prefix/share/doc/pellomar/LICENSE" ||
  fail "LICENSE holds no GPL text"
grep -q '^License: GPL-3.0-or-later' "$prefix/share/doc/pellomar/copyright" ||
  fail "copyright names no GPL-3.0-or-later"

# Each icon has the pixel size of its folder, so no desktop has to scale one.
for size in 16 24 32 48 64 128 256; do
  icon=share/icons/hicolor/${size}x${size}/apps/pellomar.png
  if [[ ! -f $prefix/$icon ]]; then
    fail "$icon is missing"
    continue
  fi
  kind=$(file -b "$prefix/$icon")
  [[ $kind == "PNG image data, $size x $size,"* ]] || fail "$icon: $kind"
done

if [[ $failures -ne 0 ]]; then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all install checks passed"
