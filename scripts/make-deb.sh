#!/usr/bin/env bash
# Builds the Debian package sumlet_<version>_<arch>.deb from this checkout, in its own build
# directory (default build-deb/), with the programs in /usr/games as Debian's games policy wants,
# then runs lintian on it when lintian is installed. Prints the package's path last.
#   SUMLET_DEB_BUILD_DIR   build directory (default: build-deb/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SUMLET_DEB_BUILD_DIR:-$root/build-deb}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=/usr \
	-DCMAKE_INSTALL_BINDIR=games -DSUMLET_BUILD_TESTS=OFF -DSUMLET_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)"
rm -f "$build"/sumlet_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
deb=$(ls "$build"/sumlet_*.deb)
if command -v lintian >/dev/null; then
	lintian "$deb"
fi
echo "$deb"
