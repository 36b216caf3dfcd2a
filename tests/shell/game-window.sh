# Sourced by the scripts that run the game in a window under Xvfb.

# Prints the id of the game's window once it is shown, waiting up to 30 s; fails without one.
await_game_window() {
	local window
	for _ in $(seq 300); do
		window=$(xdotool search --name "Sumlet Game" 2>/dev/null | head -1)
		[ -n "$window" ] && { echo "$window"; return 0; }
		sleep 0.1
	done
	return 1
}
