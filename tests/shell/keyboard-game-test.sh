#!/usr/bin/env bash
# A solo game and a Play & Pass game played with the keyboard alone, from the main menu to game
# over, in a real window under Xvfb driven by xdotool. The plays are typed tile by tile at the
# board cursor (each found for the rack by `sumlet-tool hint` on the quick-save), blanks through
# their dialog; swaps are chosen in the swap dialog, passes and the hand-overs answered by keys,
# and the turn buttons reached by the screen's focus ring (Control+Tab). Control+Q quits at the
# end.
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
shot() { [ -z "$SHOTS" ] || import -window root "$SHOTS/$1.png"; }
keys() { xdotool key --delay 40 "$@"; }
# A field of the quick-save of a kind: turn, placed (tiles laid and not played), bag; -1 while
# there is no quick-save (a game that has not moved yet).
field() {
	"$TOOL" dump "$saves/$1.sumlet" 2>/dev/null | python3 -c "
import json, sys
try:
    game = json.load(sys.stdin)
except ValueError:
    print(-1)
    sys.exit()
print({'turn': game['turn'], 'placed': len(game['board']['placed']),
       'bag': len(game['tileSet']['operators']) + len(game['tileSet']['numbers'])}['$2'])"
}
games_over() { ls "$saves"/save_*.sumlet 2>/dev/null | wc -l; }
# The screen's n-th button by the focus ring, pressed: an arrow first puts any ring away.
ring() { keys Left; xdotool key --delay 30 --repeat "$1" ctrl+Tab; keys space; sleep 0.6; }
# Moves the board cursor to (row, column): to the corner first, then out from it.
cursor_to() {
	xdotool key --delay 5 --repeat 20 Up; xdotool key --delay 5 --repeat 20 Left
	[ "$1" -eq 0 ] || xdotool key --delay 5 --repeat "$1" Down
	[ "$2" -eq 0 ] || xdotool key --delay 5 --repeat "$2" Right
}
# The way the cursor goes: across at the start of each game and each Play & Pass player's turn.
down=0
# Types the best play of the rack of the kind's quick-save; false when there is none.
type_best_play() {
	local line direction square faces face want=0
	line=$("$TOOL" hint "$saves/$1.sumlet" --top 1 --budget-ms 800 --threads 2 2>/dev/null | head -1)
	case "$line" in *across*|*down*) ;; *) return 1 ;; esac
	read -r _ direction square faces <<<"$line"
	cursor_to "${square%,*}" "${square#*,}"
	[ "$direction" = down ] && want=1
	[ "$want" -eq "$down" ] || { keys Tab; down=$want; }
	for face in $faces; do
		case "$face" in
		*\(*\))	# a wildcard: B opens the blank dialog, its face chooses the symbol, Return lays it
			keys b; sleep 0.5; xdotool type --delay 40 "${face%%(*}"; keys Return; sleep 0.5
			blanks=$((blanks + 1)) ;;
		*)	xdotool type --delay 40 "$face"; keys space ;;
		esac
	done
	keys Return
}
# Swaps the first tile: the n-th button opens the dialog, Tab and Space choose the first tile,
# Shift+Tab reaches the Swap button (the last one) and Space presses it.
swap_first_tile() {
	ring "$1"
	shot swap-dialog
	keys Tab space shift+Tab space
	swaps=$((swaps + 1))
}
# Answers a box by its last button (Okay, End Game).
answer_last() { keys shift+Tab space; }

# One turn of the kind; the arguments are the ring's places of Swap, Pass (0: none) and Resign.
take_turn() {
	local kind=$1 swap=$2 pass=$3 before
	before=$(field "$kind" turn)
	if [ "$pass" -gt 0 ] && [ "$turn" -eq 2 ]; then
		ring "$pass"; shot pass-box; answer_last; passes=$((passes + 1))
	elif [ "$before" -lt 0 ] || [ "$turn" -eq 4 ] || ! type_best_play "$kind"; then
		# A swap: the first turn of a game with no quick-save yet (no rack to look at), the
		# fourth, and whenever nothing can be played while the bag holds tiles.
		if [ "$(field "$kind" bag)" -ne 0 ]; then
			swap_first_tile "$swap"
		elif [ "$pass" -gt 0 ]; then
			ring "$pass"; answer_last; passes=$((passes + 1))
		else
			# Stuck with nothing to swap: the game offers to end it.
			sleep 1; answer_last
		fi
	fi
	sleep 2.8
	[ "$(games_over)" -gt "$ended" ] && return 0
	if [ "$before" -ge 0 ] && [ "$(field "$kind" turn)" = "$before" ] && [ "$(field "$kind" placed)" -gt 0 ]; then
		# Refused: the box goes, the tiles come back, and a swap or a pass ends the turn instead.
		keys Escape ctrl+z; sleep 0.5
		if [ "$pass" -gt 0 ]; then ring "$pass"; answer_last; passes=$((passes + 1)); else swap_first_tile "$swap"; fi
		sleep 2.8
	fi
}

# Plays the kind's game until it ends, resigning (the last choice of a player) after max turns.
play_game() {
	local kind=$1 swap=$2 pass=$3 resign=$4 max=$5
	down=0
	for turn in $(seq "$max"); do
		[ "$kind" = hotseat ] && down=0
		take_turn "$kind" "$swap" "$pass"
		[ "$(games_over)" -gt "$ended" ] && break
		[ "$turn" -eq 3 ] && shot "$kind-turn"
		if [ "$kind" = hotseat ]; then
			# The hand-over box's Okay; the next player names themself on their first turn.
			keys Return; sleep 1
			[ "$turn" -eq 1 ] && { xdotool type --delay 40 "Bob"; keys Return; sleep 1; }
		fi
	done
	if [ "$(games_over)" -eq "$ended" ]; then
		ring "$resign"; answer_last; sleep 3
	fi
	shot "$kind-over"
	[ "$(games_over)" -gt "$ended" ] || fail "the $kind game never ended"
	echo "$kind game over after $turn turns: $swaps swaps, $passes passes, $blanks blanks typed"
	ended=$(games_over)
	# The game-over box's Done (Return), then the scores (Escape) back to the menu.
	keys Return; sleep 1; shot "$kind-scores"; keys Escape; sleep 1
}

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
ended=0

# Solo: the menu's ring shown and put away, then Return is Solo and the tile-set dialog's Play.
keys Down; sleep 0.3; shot menu-ring
keys Escape Return; sleep 1; keys Return; sleep 1.5
blanks=0 swaps=0 passes=0
# The ring's places: the top bar's five, Hint, Shuffle, Swap (8), Resign (9).
play_game solo 8 0 9 30

# Play & Pass: the menu's second button, junior again, the first player's name.
keys Down Down space; sleep 1; keys Return; sleep 1.5
xdotool type --delay 40 "Ann"; keys Return; sleep 1
blanks=0 swaps=0 passes=0
# No Hint in Play & Pass: Shuffle (6), Swap (7), Resign (8), Pass (9).
play_game hotseat 7 9 8 8
[ "$passes" -gt 0 ] || fail "no pass in the Play & Pass game"

# Control+Q from the menu quits in order.
keys ctrl+q
wait "$pid" || fail "exit status $? after Control+Q"
INNER
chmod +x "$work/run.sh"

HOME="$work" XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy SUMLET="$build/sumlet" TOOL="$build/sumlet-tool" \
	WORK="$work" SHOTS="$shots" timeout 480 xvfb-run -a -s "-screen 0 1280x1024x24" "$work/run.sh"
status=$?
if [ "$status" -ne 0 ]; then
	echo "exit status $status:"; tail -20 "$work/out.txt"; exit 1
fi
echo "a solo and a Play & Pass game played to their end with the keyboard alone"
