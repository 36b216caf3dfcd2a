#!/usr/bin/env bash
# Builds the game, runs it headless at 1024 x 768 and at 2048 x 1536 (the high-density layout) for
# a few frames, and writes the last frame of each as <build>/screenshots/sumlet-<size>.png.
# Further arguments go to the game (e.g. a saved game to show). Each run gets an empty per-user
# directory, so no quick-save or preference of yours changes the picture.
#   SUMLET_BUILD_DIR   build directory (default: build/)
#   SUMLET_FRAMES      most frames to run before quitting (default: 15); the game also quits once
#                      nothing is left to draw, so the last frame is the settled screen
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${SUMLET_BUILD_DIR:-$root/build}
frames=${SUMLET_FRAMES:-15}

cmake -S "$root" -B "$build" >/dev/null
cmake --build "$build" --target sumlet -j"$(nproc)"

out=$build/screenshots
mkdir -p "$out"
for size in 1024x768 2048x1536; do
	work=$(mktemp -d)
	# The dummy video driver saves every presented frame as SDL_window1-<n>.bmp in the current
	# directory; SUMLET_QUIT_AFTER_FRAMES ends the game after that many frames.
	(cd "$work" && HOME="$work" XDG_DATA_HOME="$work/data" \
		SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy SDL_VIDEO_DUMMY_SAVE_FRAMES=1 \
		SUMLET_QUIT_AFTER_FRAMES="$frames" "$build/sumlet" -geometry "$size" "$@")
	last=$(ls "$work"/SDL_window*.bmp | sort | tail -n 1)
	python3 "$root/scripts/bmp2png.py" "$last" "$out/sumlet-$size.png"
	echo "Wrote $out/sumlet-$size.png"
	rm -rf "$work"
done
