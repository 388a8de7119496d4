#!/usr/bin/env bash
# Installs the build into a temporary root, moves the installed tree to another folder and
# runs it there with a fresh VEMO_HOME: the module, the libraries and the shipped folder are
# found relative to the program.
#   installed_tree.sh CMAKE BUILD_DIR
set -euo pipefail
cmake=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

DESTDIR="$work/root" "$cmake" --install "$build" --prefix /opt/vemo >/dev/null
mv "$work/root/opt/vemo" "$work/moved"
vemo=$work/moved/bin/vemo
export VEMO_HOME=$work/home
unset VEMO_SHARE

fail() { echo "installed tree: $*" >&2; exit 1; }
tools=$("$vemo" list --tsv | cut -f1 | tr '\n' ' ')
[ "$tools" = "NCHF QFCHG DWHS SHFLD KZHDJ GJMTXJS " ] || fail "vemo list gave: $tools"
[ -s "$VEMO_HOME/data/QuakeFortify.dat" ] || fail "the data folder was not seeded from the shipped folder"
"$vemo" run NCHF click 224 show 563 | grep -q '"text":"20"' || fail "vemo run NCHF did not interpolate"
[ -f "$work/moved/share/vemo/help/index.html" ] || fail "no help pages installed"
for file in share/applications/org.vemo.Toolbox.desktop share/metainfo/org.vemo.Toolbox.metainfo.xml \
            share/man/man1/vemo.1.gz share/doc/vemo/copyright share/doc/vemo/changelog.Debian.gz share/icons/hicolor/scalable/apps/vemo.svg share/icons/hicolor/48x48/apps/vemo.png; do
  [ -f "$work/moved/$file" ] || fail "$file is missing"
done
if ldd "$vemo" | grep -q "$build"; then fail "the program still links from the build tree"; fi
echo "installed tree: 1 passed, 0 failed"
