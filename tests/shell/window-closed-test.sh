#!/usr/bin/env bash
# The window destroyed from outside, as a window manager's kill or `xdotool windowclose` does it,
# under a real X server (Xvfb): the game must quit in order with exit status 0, never die in
# Xlib's default error handler.
#   window-closed-test.sh BUILD_DIR
set -uo pipefail
build=$1
work=$(mktemp -d)
# The game ends without SDL's clean-up of the lost window, by design: what that leaves behind
# (SDL's D-Bus connection) is not a leak to report.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
trap 'rm -rf "$work"' EXIT

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
source "$HELPERS"
"$SUMLET" -geometry 1024x768 > "$WORK/out.txt" 2>&1 &
pid=$!
if ! window=$(await_game_window); then
	echo "the game's window never appeared"; kill "$pid"; exit 1
fi
sleep 0.5
xdotool windowclose "$window"
wait "$pid"
INNER
chmod +x "$work/run.sh"

HOME="$work" XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy SUMLET="$build/sumlet" WORK="$work" \
	HELPERS="$(dirname "$0")/game-window.sh" \
	timeout 60 xvfb-run -a -s "-screen 0 1280x1024x24" "$work/run.sh"
status=$?
if [ "$status" -ne 0 ]; then
	echo "exit status $status after the window was closed:"; cat "$work/out.txt"; exit 1
fi
if grep -q 'X Error' "$work/out.txt"; then
	echo "Xlib reported an error it would have ended the game with:"; cat "$work/out.txt"; exit 1
fi
echo "quit in order after the window was closed"
