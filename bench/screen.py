#!/usr/bin/env python3
"""The game's cost on the machine, measured on the built program as a player runs it.

Prints, for each scale (1x: a 1024 x 768 window, 2x: 2048 x 1536 at display scale 2, the same layout
at high density) and each renderer asked for:
  - start to first frame: from just before the program starts to its first presented frame,
    headless (SDL's dummy video driver) and in a window (under Xvfb), the median of a few starts;
  - idle CPU, in % of one core, over --seconds at the main menu and at a mid-game board;
  - CPU per frame while a tile is dragged around the board (xdotool moves the pointer 60 times a
    second), from the CPU time and the frames presented meanwhile;
  - peak memory (VmHWM, the resident peak) of the mid-game run, and of the dragging run, which ends
    with the tile dropped on the board.
With --reference COMMAND (default: gnome-mahjongg when installed) the idle CPU and peak memory of
that program are printed beside them.

The mid-game board is a solo game the play finder plays for a few turns (sumlet-tool selfplay).
Every run gets an empty per-user directory. Needs Xvfb for the window figures and xdotool for
dragging; what is missing is skipped with a note.

    bench/screen.py [--build DIR] [--seconds 20] [--drag-seconds 5] [--renderers auto,software,opengl]
"""

import argparse
import math
import os
import re
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

# The window's size in pixels and the display's scale: at 2x the layout is the 1x one, drawn at
# twice the density (SUMLET_DISPLAY_SCALE, since Xvfb reports no density).
SCALES = {"1x": ((1024, 768), 1), "2x": ((2048, 1536), 2)}
# Where a hand tile and the board's middle are, as shares of the window (the second hand slot and
# the centre square of the game screen's layout).
HAND_TILE = (0.293, 0.927)
BOARD_MIDDLE = (0.5, 0.52)
SETTLE_SECONDS = 2.0
STARTS = 5
TICK = os.sysconf("SC_CLK_TCK")


def clock():
    return time.clock_gettime(time.CLOCK_MONOTONIC_RAW)


def cpu_seconds(pid):
    """CPU time of every thread of the process so far: from the scheduler's nanosecond counts where
    the kernel keeps them, else from the clock ticks of /proc/PID/stat."""
    try:
        total = 0
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as stat:
                total += int(stat.read().split()[0])
        return total / 1e9
    except (OSError, ValueError, IndexError):
        pass
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    # utime and stime, of every thread, in clock ticks.
    return (int(fields[11]) + int(fields[12])) / TICK


def peak_memory_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024.0
    return float("nan")


def parse_stats(output):
    match = re.search(r"sumlet-stats frames=(\d+) first-frame-clock=([0-9.]+)", output)
    return (int(match.group(1)), float(match.group(2))) if match else (None, None)


class Game:
    """One run of the program in an empty per-user directory."""

    def __init__(self, program, scale, renderer, env, game_file=None, quit_after_first=False):
        self.home = tempfile.mkdtemp(prefix="sumlet-bench-")
        size, density = scale
        environment = dict(env, HOME=self.home, XDG_DATA_HOME=os.path.join(self.home, "data"),
                           SDL_AUDIODRIVER="dummy", SUMLET_STATS="1", SUMLET_DISPLAY_SCALE=str(density))
        environment.pop("SDL_RENDER_DRIVER", None)
        if renderer != "auto":
            environment["SDL_RENDER_DRIVER"] = renderer
        if quit_after_first:
            environment["SUMLET_QUIT_AFTER_FRAMES"] = "1"
        arguments = [program, "-windowed", "-geometry", f"{size[0]}x{size[1]}"]
        if game_file:
            arguments.append(game_file)
        self.size = size
        self.started = clock()
        self.process = subprocess.Popen(arguments, env=environment, cwd=self.home,
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)

    def finish(self, stop=True):
        """Ends the run (SIGTERM quits the game as closing its window does); its frames and the
        seconds from the start to the first frame."""
        if stop:
            self.process.send_signal(signal.SIGTERM)
        output, _ = self.process.communicate(timeout=60)
        shutil.rmtree(self.home, ignore_errors=True)
        frames, first = parse_stats(output)
        return frames, (first - self.started) if first else None


def first_frame_ms(program, size, renderer, env):
    times = []
    for _ in range(STARTS):
        game = Game(program, size, renderer, env, quit_after_first=True)
        _, seconds = game.finish(stop=False)
        if seconds is None:
            return None
        times.append(seconds * 1000.0)
    return statistics.median(times)


def idle_run(program, size, renderer, env, seconds, game_file=None):
    """Idle CPU (% of a core), the frames presented while idle, peak memory, all frames."""
    game = Game(program, size, renderer, env, game_file)
    time.sleep(SETTLE_SECONDS)
    cpu = cpu_seconds(game.process.pid)
    time.sleep(seconds)
    cpu = cpu_seconds(game.process.pid) - cpu
    memory = peak_memory_mb(game.process.pid)
    frames, _ = game.finish()
    return 100.0 * cpu / seconds, memory, frames


def xdotool(env, *arguments):
    subprocess.run(["xdotool", *[str(a) for a in arguments]], env=env, check=False,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def window_origin(pid, env):
    """The game window's top-left corner on the screen."""
    for _ in range(50):
        found = subprocess.run(["xdotool", "search", "--pid", str(pid), "--name", "Sumlet"], env=env,
                               capture_output=True, text=True).stdout.split()
        if found:
            geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", found[-1]], env=env,
                                      capture_output=True, text=True).stdout
            values = dict(line.split("=", 1) for line in geometry.split() if "=" in line)
            return int(values.get("X", 0)), int(values.get("Y", 0))
        time.sleep(0.1)
    return None


def drag_run(program, size, renderer, env, seconds, game_file, settled_frames):
    """CPU milliseconds per frame presented while a tile is dragged in circles over the board, the
    frames, and the peak memory of the run, whose tile is dropped on the board at the end."""
    game = Game(program, size, renderer, env, game_file)
    time.sleep(SETTLE_SECONDS)
    origin = window_origin(game.process.pid, env)
    if origin is None:
        game.finish()
        return None
    x0, y0 = origin
    width, height = size[0]

    def move(share_x, share_y):
        xdotool(env, "mousemove", int(x0 + share_x * width), int(y0 + share_y * height))

    move(*HAND_TILE)
    xdotool(env, "mousedown", 1)
    cpu = cpu_seconds(game.process.pid)
    end = time.monotonic() + seconds
    step = 0
    while time.monotonic() < end:
        angle = step * 2 * math.pi / 60
        move(BOARD_MIDDLE[0] + 0.15 * math.cos(angle), BOARD_MIDDLE[1] + 0.15 * math.sin(angle))
        step += 1
        time.sleep(1 / 60)
    cpu = cpu_seconds(game.process.pid) - cpu
    # Dropped where it was carried, so that the board is drawn again with the tile on it.
    move(*BOARD_MIDDLE)
    xdotool(env, "mouseup", 1)
    time.sleep(1.0)
    memory = peak_memory_mb(game.process.pid)
    frames, _ = game.finish()
    dragged = (frames or 0) - settled_frames
    return 1000.0 * cpu / dragged if dragged > 0 else None, dragged, memory


def start_xvfb():
    if not shutil.which("Xvfb"):
        return None, None
    for display in range(91, 120):
        if os.path.exists(f"/tmp/.X{display}-lock"):
            continue
        server = subprocess.Popen(["Xvfb", f":{display}", "-screen", "0", "2560x1700x24", "-nolisten", "tcp"],
                                  stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(1.0)
        if server.poll() is None:
            return server, f":{display}"
    return None, None


def reference_run(command, env, seconds):
    home = tempfile.mkdtemp(prefix="sumlet-bench-ref-")
    process = subprocess.Popen(command, shell=True, env=dict(env, HOME=home), stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    time.sleep(SETTLE_SECONDS * 2)
    try:
        cpu = cpu_seconds(process.pid)
        time.sleep(seconds)
        cpu = cpu_seconds(process.pid) - cpu
        memory = peak_memory_mb(process.pid)
    except FileNotFoundError:
        return None
    finally:
        process.terminate()
        process.wait(timeout=30)
        shutil.rmtree(home, ignore_errors=True)
    return 100.0 * cpu / seconds, memory


def show(value, unit, digits=1):
    return "—" if value is None else f"{value:.{digits}f} {unit}"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default=os.path.join(root, "build"))
    parser.add_argument("--seconds", type=float, default=20.0, help="idle measuring time")
    parser.add_argument("--drag-seconds", type=float, default=5.0)
    parser.add_argument("--renderers", default="auto,software,opengl")
    parser.add_argument("--scales", default="1x,2x")
    parser.add_argument("--reference", default="gnome-mahjongg" if shutil.which("gnome-mahjongg") else "")
    options = parser.parse_args()

    program = os.path.join(options.build, "sumlet")
    tool = os.path.join(options.build, "sumlet-tool")
    work = tempfile.mkdtemp(prefix="sumlet-bench-game-")
    subprocess.run([tool, "selfplay", "--solo", "--turns", "6", "--seed", "3", "--budget-ms", "0",
                    "--save", work], check=True, stdout=subprocess.DEVNULL)
    game_file = os.path.join(work, "selfplay-original-3.sumlet")

    headless = dict(os.environ, SDL_VIDEODRIVER="dummy")
    server, display = start_xvfb()
    windowed = dict(os.environ, DISPLAY=display) if display else None
    windowed and windowed.pop("SDL_VIDEODRIVER", None)
    if windowed is None:
        print("Xvfb is missing: no window figures")
    if not shutil.which("xdotool"):
        print("xdotool is missing: no dragging figures")

    try:
        print(f"{'scale':5} {'renderer':9} {'first frame':>12} {'in a window':>12} {'idle menu':>10} "
              f"{'idle game':>10} {'drag/frame':>11} {'frames':>7} {'peak mem':>9} {'drag peak':>10}")
        for scale in options.scales.split(","):
            size = SCALES[scale]
            for renderer in options.renderers.split(","):
                row = {}
                # The dummy driver has SDL's software renderer only.
                row["first"] = first_frame_ms(program, size, renderer, headless) if renderer != "opengl" else None
                if windowed:
                    row["window"] = first_frame_ms(program, size, renderer, windowed)
                    menu_cpu, _, _ = idle_run(program, size, renderer, windowed, options.seconds)
                    game_cpu, memory, settled = idle_run(program, size, renderer, windowed, options.seconds,
                                                         game_file)
                    drag, frames, drag_memory = (None, None, None)
                    if shutil.which("xdotool"):
                        result = drag_run(program, size, renderer, windowed, options.drag_seconds, game_file,
                                          settled or 0)
                        drag, frames, drag_memory = result if result else (None, None, None)
                    row.update(menu=menu_cpu, game=game_cpu, drag=drag, frames=frames, memory=memory,
                               drag_memory=drag_memory)
                print(f"{scale:5} {renderer:9} {show(row.get('first'), 'ms'):>12} {show(row.get('window'), 'ms'):>12} "
                      f"{show(row.get('menu'), '%', 2):>10} {show(row.get('game'), '%', 2):>10} "
                      f"{show(row.get('drag'), 'ms', 2):>11} {str(row.get('frames') or '—'):>7} "
                      f"{show(row.get('memory'), 'MiB'):>9} {show(row.get('drag_memory'), 'MiB'):>10}", flush=True)
        if options.reference and windowed:
            result = reference_run(options.reference, windowed, options.seconds)
            if result:
                print(f"reference ({options.reference}): idle {result[0]:.2f} % of a core, peak memory {result[1]:.1f} MiB")
        elif not options.reference:
            print("reference game: none installed (give one with --reference COMMAND)")
    finally:
        if server:
            server.terminate()
            server.wait()
        shutil.rmtree(work, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
