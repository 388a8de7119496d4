#!/usr/bin/env bash
# Builds the Debian package from build/ and checks it: its control data and contents, the
# installed `vemo list` run from an unpacked root with a fresh VEMO_HOME, and the desktop entry
# and AppStream metainfo validated. Needs the tools of install-deps.sh --test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
(cd build && cpack -G DEB >/dev/null)
deb=$(ls -t build/vemo_*.deb | head -n 1)
echo "deb: $deb"
dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"

fail() { echo "deb: $*" >&2; exit 1; }
depends=$(dpkg-deb --field "$deb" Depends)
for package in fonts-arphic-uming qt6-translations-l10n libqt6widgets6 libsqlite3-0; do
  [[ "$depends" == *"$package"* ]] || fail "Depends lacks $package: $depends"
done

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"
tools=$(env -u VEMO_SHARE VEMO_HOME="$root/home" "$root/usr/bin/vemo" list --tsv | cut -f1 | tr '\n' ' ')
echo "deb: the installed vemo lists: $tools"
[ "$tools" = "NCHF QFCHG DWHS SHFLD KZHDJ GJMTXJS " ] || fail "the installed vemo does not list the six tools"
"$root/usr/bin/vemo" --version
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
echo "deb: the package checks passed"
