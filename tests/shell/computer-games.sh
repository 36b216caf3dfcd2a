#!/usr/bin/env bash
# Whole games against the computer, played with the mouse in a real window (Xvfb, xdotool), from
# the main menu to the game-over dialog, one for each level asked for: every turn of the player
# is the game's own hint, laid by pressing Hint twice and played with Play (a pass when there is
# no play). Mid-game the window is closed once on the player's turn and once while the computer
# thinks, and the game is resumed from its quick-save through the main menu; at the end the
# history is opened on the last move, whose best-play figure must show. Screenshots of each
# step go to OUT_DIR. It takes minutes (the computer's thinks), so it is run by hand:
#   tests/shell/computer-games.sh BUILD_DIR OUT_DIR [LEVEL...]    (levels: easy medium hard expert)
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
out=$2
shift 2
levels=("$@")
[ ${#levels[@]} -eq 0 ] && levels=(easy medium hard expert)
mkdir -p "$out"
out=$(cd "$out" && pwd)

cat > "$out/play.sh" <<'INNER'
#!/usr/bin/env bash
set -uo pipefail
source "$HELPERS"
level=$1
save="$XDG_DATA_HOME/Sumlet Game/computer.sumlet"
shots=0
window=

start() {
	"$SUMLET" -geometry 1024x768 >> "$OUT/$level-out.txt" 2>&1 &
	pid=$!
	window=$(await_game_window) || { echo "$level: the window never appeared"; kill "$pid"; exit 1; }
	sleep 1.5
}
quit() {
	xdotool windowclose "$window"
	wait "$pid" || { echo "$level: the game did not quit in order"; exit 1; }
}
click() { xdotool mousemove --window "$window" "$1" "$2" click 1; sleep "${3:-0.6}"; }
shot() { shots=$((shots + 1)); import -window "$window" "$OUT/$level-$(printf %02d $shots)-$1.png"; }
# A field of the quick-save, as sumlet-tool dump prints it.
field() { "$TOOL" dump "$save" 2>/dev/null | grep -o "\"$1\":[0-9]*" | head -1 | cut -d: -f2; }
turn() { local t; t=$(field turn); echo "${t:-0}"; }
winner() { local w; w=$(field winner); echo "${w:-2}"; }
# Waits up to $1 seconds for the player's turn (an even turn; the computer moves on odd ones)
# with the turn past $2, or the end of the game.
await_turn() {
	for _ in $(seq $(($1 * 5))); do
		local t w
		t=$(turn); w=$(winner)
		[ "$w" != 2 ] && return 0
		# The computer's tiles fly in and its score pops up before the player's buttons wake.
		[ $((t % 2)) -eq 0 ] && [ "$t" -gt "$2" ] && sleep 3 && return 0
		sleep 0.2
	done
	echo "$level: no turn came after turn $2"; shot stuck; exit 1
}
# Whether the turn moves past $1 (or the game ends) within $2 seconds.
moved() {
	for _ in $(seq $(($2 * 5))); do
		[ "$(turn)" != "$1" ] || [ "$(winner)" != 2 ] && return 0
		sleep 0.2
	done
	return 1
}
# From the main menu: Play the Computer resumes the quick-save, else asks for the level and tiles.
open_game() {
	click 638 357 1.5
}
# The game starts again on its quick-save; Menu, then Play the Computer resume it once more.
resume() {
	start
	shot "$1-at-start"
	click 59 28 1
	open_game
	shot "$1"
}

start
shot menu
open_game
case $level in easy) click 213 330 ;; medium) click 373 330 ;; hard) click 533 330 ;; expert) click 693 330 ;; esac
shot level
click 595 504 1.5
click 480 412
shot tiles
click 595 564 2
shot first-turn

last=-1
closed_on_turn=0
closed_while_thinking=0
while [ "$(winner)" = 2 ]; do
	t=$(turn)
	# The hint: marked, then laid; then played. No play: the hint says so in a box, which is
	# closed, and the player passes (and confirms in a second box).
	click 101 660 5
	click 101 660 2
	click 923 700 0.5
	if ! moved "$t" 6; then
		shot no-play
		click 512 449 0.5
		click 923 740 0.5
		click 147 740 1
		click 595 449 0.5
		moved "$t" 6 || { shot refused; echo "$level: turn $t could be neither played nor passed"; exit 1; }
	fi
	if [ "$closed_while_thinking" = 0 ] && [ "$t" -ge 8 ] && [ "$(winner)" = 2 ]; then
		# Closed while the computer thinks; it thinks again after the resume.
		shot thinking
		quit
		closed_while_thinking=1
		resume resumed-computer-to-move
	fi
	await_turn 60 "$t"
	if [ "$closed_on_turn" = 0 ] && [ "$(turn)" -ge 4 ] && [ "$(winner)" = 2 ]; then
		shot before-quit
		before=$(turn)
		quit
		closed_on_turn=1
		resume resumed
		[ "$(turn)" = "$before" ] || { echo "$level: resumed at turn $(turn), left at $before"; exit 1; }
	fi
	last=$t
done
sleep 3
shot game-over
# Review (beside Done, whose orange finds the row: the dialog's height follows what it shows)
# opens the whole game; a step back shows the last move with what its rack could have made.
import -window "$window" "$OUT/$level-dialog.png"
row=$(/usr/bin/convert "$OUT/$level-dialog.png" -crop 1x400+585+300 txt:- | python3 -c '
import re, sys
rows = [int(m.group(1)) for m in (re.match(r"0,(\d+): \((\d+),(\d+),(\d+)", l) for l in sys.stdin)
	if m and int(m.group(2)) > 200 and 100 < int(m.group(3)) < 150 and int(m.group(4)) < 70]
print(300 + sum(rows) // len(rows) if rows else "")')
rm -f "$OUT/$level-dialog.png"
[ -n "$row" ] || { echo "$level: no game-over dialog"; exit 1; }
click 439 "$row" 2
shot history
click 451 715 2
shot history-last-move
grep -q "\"best\":" <("$TOOL" dump "$save") || { echo "$level: no move has its best score"; exit 1; }
quit
echo "$level: game over after turn $last:" $("$TOOL" dump "$save" | grep -o '"name":"[^"]*", "score":-*[0-9]*')
INNER
chmod +x "$out/play.sh"

status=0
for level in "${levels[@]}"; do
	work=$(mktemp -d)
	HOME="$work" XDG_DATA_HOME="$work/data" SDL_AUDIODRIVER=dummy SUMLET="$build/sumlet" TOOL="$build/sumlet-tool" \
		OUT="$out" HELPERS="$here/game-window.sh" timeout 1800 xvfb-run -a -s "-screen 0 1280x1024x24" "$out/play.sh" "$level" || status=1
	cp "$work/data/Sumlet Game/"save_*.sumlet "$out/" 2>/dev/null
	rm -rf "$work"
done
exit $status
