#!/usr/bin/env bash
# Installs the build into a temporary prefix, moves that prefix elsewhere (the programs must find
# their data relative to themselves), runs the installed programs from an unrelated directory, and
# checks the installed files with the desktop's own validators.
# Usage: install-test.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$work/first" >/dev/null
mv "$work/first" "$work/prefix"
prefix=$work/prefix
share=$prefix/share

expected=(
	bin/sumlet bin/sumlet-tool share/sumlet/Sumlet_Data.zip
	share/applications/sumlet.desktop share/mime/packages/sumlet.xml
	share/metainfo/io.github.sumlet.Sumlet.metainfo.xml
	share/man/man6/sumlet.6.gz share/man/man6/sumlet-tool.6.gz
	share/doc/sumlet/copyright share/doc/sumlet/changelog.gz)
for size in 16 24 32 48 64 128 256 512; do
	expected+=("share/icons/hicolor/${size}x$size/apps/sumlet.png"
		"share/icons/hicolor/${size}x$size/mimetypes/application-x-sumlet-game.png")
done
for file in "${expected[@]}"; do
	[ -s "$prefix/$file" ] || fail "$file is not installed"
done
[ -x "$prefix/bin/sumlet" ] && [ -x "$prefix/bin/sumlet-tool" ] || fail "the programs are not executable"
# Nothing the list does not know of: a stray file would be shipped by the package too.
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
listed=$(printf '%s\n' "${expected[@]}" | sort)
[ "$installed" = "$listed" ] || fail "installed files differ from the list: $(diff <(echo "$listed") <(echo "$installed") || true)"
for size in 16 64 512; do
	file "$share/icons/hicolor/${size}x$size/apps/sumlet.png" | grep -q "PNG image data, $size x $size, 8-bit/color RGBA" ||
		fail "the $size pixel icon is not a $size x $size RGBA PNG"
done

mkdir "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
export HOME=$work/home XDG_DATA_HOME=$work/home/data

version=$("$prefix/bin/sumlet" --version) || fail "sumlet --version failed"
[[ $version =~ ^sumlet\ [0-9]+\.[0-9]+ ]] || fail "sumlet --version printed '$version'"
"$prefix/bin/sumlet" --help | grep -q -- "-geometry" || fail "sumlet --help does not list the options"
status=0
"$prefix/bin/sumlet" --no-such-option 2>/dev/null || status=$?
[ "$status" -eq 1 ] || fail "an unknown option exited with $status, not 1"

# A headless start of the installed game: it must find its archive from its own place.
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SUMLET_QUIT_AFTER_FRAMES=3 "$prefix/bin/sumlet" 2>"$work/log" ||
	fail "the installed game did not start: $(cat "$work/log")"
[ -f "$XDG_DATA_HOME/Sumlet Game/Sumlet Game_Prefs.txt" ] || fail "the installed game wrote no preferences"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the game wrote into the directory it was started from"
# The tool reads the installed archive too, so a line checks without any source tree.
"$prefix/bin/sumlet-tool" eval 1 2 + 3 = 1 5 | grep -q "^0 " || fail "the installed sumlet-tool cannot check a line"

desktop-file-validate "$share/applications/sumlet.desktop" || fail "desktop-file-validate"
appstreamcli validate --no-net "$share/metainfo/io.github.sumlet.Sumlet.metainfo.xml" >/dev/null ||
	fail "appstreamcli validate: $(appstreamcli validate --no-net "$share/metainfo/io.github.sumlet.Sumlet.metainfo.xml")"
xmllint --noout "$share/mime/packages/sumlet.xml" || fail "xmllint on the MIME type"
# The MIME database built from it knows the type, its name pattern and its icon.
update-mime-database "$share/mime" 2>/dev/null || fail "update-mime-database"
grep -q "application/x-sumlet-game:\*\.sumlet" "$share/mime/globs2" || fail "the glob *.sumlet is not registered"
for page in sumlet sumlet-tool; do
	warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$share/man/man6/$page.6.gz" 2>&1 >/dev/null)
	[ -z "$warnings" ] || fail "man $page: $warnings"
done
echo "installed, moved and started: $version"
