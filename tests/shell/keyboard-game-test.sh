#!/usr/bin/env bash
# A solo game played with the keyboard alone, from the main menu to game over and the scores, in
# a real window under Xvfb driven by xdotool: the plays are typed tile by tile at the board cursor
# (found for the rack by `sumlet-tool hint` on the quick-save), blanks laid through their dialog,
# a swap chosen in the swap dialog; Control+Q quits at the end.
#   keyboard-game-test.sh BUILD_DIR [SHOTS_DIR]
# SHOTS_DIR, when given, receives screenshots of the steps.
set -uo pipefail
build=$1
shots=${2:-}
work=$(mktemp -d)
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0"
trap 'rm -rf "$work"' EXIT

cat > "$work/run.sh" <<'INNER'
#!/usr/bin/env bash
set -uo pipefail
saves="$XDG_DATA_HOME/Sumlet Game"
fail() { echo "FAIL: $*"; kill "$pid" 2>/dev/null; exit 1; }
shot() { [ -n "$SHOTS" ] && import -window root "$SHOTS/$1.png"; }
keys() { xdotool key --delay 40 "$@"; }
# Moves the board cursor to (row, column): to the corner first, then out from it.
cursor_to() {
	xdotool key --delay 5 --repeat 20 Up; xdotool key --delay 5 --repeat 20 Left
	[ "$1" -gt 0 ] && xdotool key --delay 5 --repeat "$1" Down
	[ "$2" -gt 0 ] && xdotool key --delay 5 --repeat "$2" Right
	return 0
}
down=0
# Types the best play of the quick-save's rack; false when there is none.
type_best_play() {
	local line
	line=$("$TOOL" hint "$saves/$1.sumlet" --top 1 --budget-ms 800 --threads 2 2>/dev/null | head -1)
	case "$line" in *across*|*down*) ;; *) return 1 ;; esac
	read -r _ direction square faces <<<"$line"
	cursor_to "${square%,*}" "${square#*,}"
	local want=0; [ "$direction" = down ] && want=1
	[ "$want" -ne "$down" ] && { keys Tab; down=$want; }
	for face in $faces; do
		case "$face" in
		*\(*\))	# a wildcard: B opens the blank dialog, the face chooses its symbol, Return lays it
			keys b; sleep 0.4; xdotool type --delay 40 "${face%%(*}"; keys Return; sleep 0.4
			blanks=$((blanks + 1)) ;;
		*)	xdotool type --delay 40 "$face"; keys space ;;
		esac
	done
	keys Return
	return 0
}
# Swaps the first tile: the swap button by the ring, the first tile by Tab and Space, then the
# Swap button (the last of the dialog) by Shift+Tab and Space.
swap_first_tile() {
	keys ctrl+shift+Tab ctrl+shift+Tab space; sleep 0.6
	shot swap
	keys Tab space shift+Tab space
}
wait_turn() { sleep 2.8; }

"$SUMLET" -geometry 1024x768 > "$WORK/out.txt" 2>&1 &
pid=$!
for _ in $(seq 100); do
	window=$(xdotool search --name "Sumlet Game" 2>/dev/null | head -1)
	[ -n "$window" ] && break
	sleep 0.1
done
[ -n "$window" ] || fail "the game's window never appeared"
sleep 1
xdotool windowfocus "$window"
shot menu-ring-before
keys Down; sleep 0.3; shot menu-ring

# Solo: Return is the menu's Solo, and the tile-set dialog's Play (junior).
keys Escape Return; sleep 1; keys Return; sleep 1.5
blanks=0; swaps=0
for turn in $(seq 60); do
	ls "$saves"/save_*.sumlet > /dev/null 2>&1 && break
	if [ "$turn" -eq 2 ]; then
		swap_first_tile; swaps=1
	elif ! type_best_play solo; then
		# Nothing to play: swap while the bag allows it; the game offers to end when it can't.
		swap_first_tile; swaps=$((swaps + 1)); sleep 1; keys Return
	fi
	[ "$turn" -eq 3 ] && shot solo-turn
	wait_turn
done
shot solo-end
if ! ls "$saves"/save_*.sumlet > /dev/null 2>&1; then
	# Not ended within the turns allowed: resign by the ring (the last button), confirmed.
	keys Escape ctrl+shift+Tab space; sleep 0.6; keys shift+Tab space; sleep 3
fi
ls "$saves"/save_*.sumlet > /dev/null 2>&1 || fail "the solo game never ended"
echo "solo game over after $turn turns ($swaps swaps, $blanks blanks typed)"
# The game-over dialog's Done (Return), then the scores (Escape) back to the menu.
keys Return; sleep 1; shot solo-scores; keys Escape; sleep 1
# Control+Q from the menu quits in order.
keys ctrl+q
wait "$pid" || fail "exit status $? after Control+Q"
INNER
chmod +x "$work/run.sh"

HOME="$work" XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy SUMLET="$build/sumlet" TOOL="$build/sumlet-tool" \
	WORK="$work" SHOTS="$shots" timeout 400 xvfb-run -a -s "-screen 0 1280x1024x24" "$work/run.sh"
status=$?
if [ "$status" -ne 0 ]; then
	echo "exit status $status:"; tail -20 "$work/out.txt"; exit 1
fi
echo "a solo game played to its end with the keyboard alone"
