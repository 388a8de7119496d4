#!/usr/bin/env bash
# Builds the Debian package from build/ and checks it: its control data and contents, its
# documentation (machine-readable copyright, changelog of the package's version), lintian without
# errors, the installed `vemo list` run from an unpacked root with a fresh VEMO_HOME, and the
# desktop entry and AppStream metainfo validated. Needs the tools of install-deps.sh --test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
rm -f build/vemo_*.deb
(cd build && cpack -G DEB >/dev/null)
deb=$(ls build/vemo_*.deb)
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

doc=$root/usr/share/doc/vemo
head -n 1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "usr/share/doc/vemo/copyright is missing or not in the machine-readable format"
version=$(dpkg-deb --field "$deb" Version)
gzip -dc "$doc/changelog.Debian.gz" | head -n 1 | grep -q "^vemo ($version) " ||
  fail "usr/share/doc/vemo/changelog.Debian.gz is missing or does not begin with version $version"

# Errors fail the check; warnings are shown. Those left, and why:
#   maintscript-calls-ldconfig      CPack's postinst/postrm for libraries under /usr/lib; ours sit in
#                                   the private folder /usr/lib/vemo and are found by RUNPATH
#   shared-library-lacks-prerequisites  libAcUi.so needs no other library, not even libc
#   initial-upload-closes-no-bugs   the package is not uploaded to Debian
lintian_ok=1
report=$(lintian --fail-on error "$deb" 2>&1) || lintian_ok=0
grep -v '^running with root privileges' <<<"$report" || true
[ "$lintian_ok" = 1 ] || fail "lintian found errors"
tools=$(env -u VEMO_SHARE VEMO_HOME="$root/home" "$root/usr/bin/vemo" list --tsv | cut -f1 | tr '\n' ' ')
echo "deb: the installed vemo lists: $tools"
[ "$tools" = "NCHF QFCHG DWHS SHFLD KZHDJ GJMTXJS " ] || fail "the installed vemo does not list the six tools"
"$root/usr/bin/vemo" --version
desktop-file-validate "$root"/usr/share/applications/*.desktop
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.metainfo.xml
echo "deb: the package checks passed"
