#!/usr/bin/env bash
# Builds the game and draws its screens headless with the game's own code (tools/screenshots): the
# main menu, a game in its middle with a tile being dragged, the swap dialog, the scores dialog, a
# move of the history flying in and a first play judged as it is laid (valid and scored, an
# expression, a false equation and its refusal) at every window size below, the same after a live resize from 1024 x 768 to 1920 x 1080, and at
# 2560 x 1440 on a display of density 2. Writes <build>/screenshots/<scene>-<size>.png (and
# resized-..., density2/...). Each run gets an empty per-user directory, so no quick-save or
# preference of yours changes the pictures.
#   SUMLET_BUILD_DIR   build directory (default: build/)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SUMLET_BUILD_DIR:-$root/build}
sizes="800x600 1024x768 1280x720 1366x768 1440x900 1920x1080 2560x1440 3840x2160 768x1024"

cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target sumlet-screenshots -j"$(nproc)"

out=$build/screenshots
rm -rf "$out"
mkdir -p "$out/density2"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
run() {
	HOME="$work" XDG_DATA_HOME="$work/data" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
		"$build/sumlet-screenshots" "$@"
}
# shellcheck disable=SC2086
run "$out" $sizes --resize 1024x768:1920x1080
SUMLET_DISPLAY_SCALE=2 run "$out/density2" 2560x1440
for picture in "$out"/*.bmp "$out"/density2/*.bmp; do
	python3 "$root/scripts/bmp2png.py" "$picture" "${picture%.bmp}.png"
	rm "$picture"
done
echo "Wrote $(ls "$out"/*.png "$out"/density2/*.png | wc -l) pictures into $out"
