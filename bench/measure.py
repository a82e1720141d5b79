#!/usr/bin/env python3
"""Whole-process measurements of brixora in a real window under a virtual X server.

  measure.py BUILD [--compare OTHER_BRIXORA] [--quick]

Idle cores and wakeups a second on the menu and in a game, PSS 3 s after the window, main-thread
time per frame in scripted play at two sizes (overall and the worst frame per screen), launch to
first frame and to the first menu frame (against a bare SDL2 window), the same with a 25 MB saved
game, memory (PSS) after a minute of play, and what silence costs an SDL audio device; the SDL2
floor beside them, and gnome-mines when it is installed (bench/setup.sh). With --compare, a second brixora binary (say, an older build) runs the same
measurements in the same run, so the two columns share the machine's load.
"""
import argparse
import json
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

TICK = os.sysconf("SC_CLK_TCK")
ENV = dict(os.environ, SDL_AUDIODRIVER="dummy")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / TICK


def pss_mb(pid):
    try:
        with open(f"/proc/{pid}/smaps_rollup") as f:
            for line in f:
                if line.startswith("Pss:"):
                    return int(line.split()[1]) / 1024
    except OSError:
        pass  # it has gone (a peer that would not start twice)
    return float("nan")


def stop(p):
    if p.poll() is None:
        p.send_signal(signal.SIGTERM)
        try:
            p.wait(10)
        except subprocess.TimeoutExpired:
            p.kill()
            p.wait()


def thread_switches(pid):
    """Context switches per thread name: the kernel's count of each thread's wakeups."""
    out = {}
    try:
        tasks = os.listdir(f"/proc/{pid}/task")
    except OSError:
        return out
    for t in tasks:
        try:
            with open(f"/proc/{pid}/task/{t}/comm") as f:
                name = f.read().strip()
            with open(f"/proc/{pid}/task/{t}/status") as f:
                n = sum(int(line.split()[1]) for line in f if "ctxt_switches" in line)
        except OSError:
            continue
        out[(t, name)] = n
    return out


def idle_wakeups(p, settle, seconds):
    """Wakeups a second of the whole process at rest, and the threads that caused them."""
    time.sleep(settle)
    a, t0 = thread_switches(p.pid), time.monotonic()
    time.sleep(seconds)
    b, dt = thread_switches(p.pid), time.monotonic() - t0
    per = {}
    for key, n in b.items():
        per[key[1]] = per.get(key[1], 0) + (n - a.get(key, 0)) / dt
    return sum(per.values()), {k: v for k, v in per.items() if v >= 0.05}


def fmt_wakes(total, per):
    parts = ", ".join(f"{k} {v:.1f}" for k, v in sorted(per.items(), key=lambda kv: -kv[1]))
    return f"{total:6.1f}" + (f"  ({parts})" if parts else "")


def pss_at_rest(p, seconds=3):
    time.sleep(seconds)
    return pss_mb(p.pid)


def idle_cores(p, settle, seconds):
    time.sleep(settle)
    c0, t0 = cpu_seconds(p.pid), time.monotonic()
    time.sleep(seconds)
    return (cpu_seconds(p.pid) - c0) / (time.monotonic() - t0)


class Display:
    def __init__(self):
        # A display number of our own, clear of the low ones other sessions' servers take.
        for n in range(140, 400):
            if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
                continue
            self.proc = subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "1200x2000x24", "-nolisten", "tcp"],
                                         stderr=subprocess.DEVNULL)
            for _ in range(100):
                if os.path.exists(f"/tmp/.X11-unix/X{n}"):
                    break
                time.sleep(0.05)
            if self.proc.poll() is None:
                self.name = f":{n}"
                ENV["DISPLAY"] = self.name
                time.sleep(0.3)
                return
        raise SystemExit("Xvfb did not start")

    def close(self):
        stop(self.proc)


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], env=ENV, check=False, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)


def fresh_data(root, name):
    d = os.path.join(root, name)
    shutil.rmtree(d, ignore_errors=True)
    os.makedirs(d)
    # Terms accepted, so no first-run popup stands in front of the menu.
    with open(os.path.join(d, "prefs.json"), "w") as f:
        f.write('{\n  "TOS_Privacy_Brixora": 1\n}\n')
    return d


_SKIPS_LESSONS = {}


def skips_lessons(binary):
    # Normal play is measured: builds that have first-play lessons are told to skip them.
    if binary not in _SKIPS_LESSONS:
        text = subprocess.run([binary, "--help"], capture_output=True, text=True, env=ENV).stdout
        _SKIPS_LESSONS[binary] = "--skip-tutorials" in text
    return _SKIPS_LESSONS[binary]


def brixora(binary, data, size=(540, 960), script=None, log=None):
    env = dict(ENV)
    if log:
        env["BRIXORA_FRAME_LOG"] = log
    args = [binary, "--size", f"{size[0]}x{size[1]}", "--data-dir", data, "--seed", "3"]
    if skips_lessons(binary):
        args.append("--skip-tutorials")
    if script:
        args += ["--script", script]
    return subprocess.Popen(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def read_log(path):
    frames = []
    with open(path) as f:
        for line in f:
            # Newer builds write more fields, the oldest no CPU time (-1 here).
            fields = line.split()
            start, dur, drawn, scene = fields[:4]
            cpu = int(fields[4]) if len(fields) > 4 else -1
            # The screen the player saw (the top panel, the board, else the scene); older builds
            # name only the scene, and the menu and every board are one scene.
            screen = fields[7] if len(fields) > 7 else scene
            frames.append((int(start), int(dur), drawn == "1", scene, cpu, screen))
    return frames


def pct(values, q):
    if not values:
        return float("nan")
    s = sorted(values)
    return s[min(len(s) - 1, int(q * len(s)))]


# Window pixels at 540 x 960 (found with `dump`): the X2Blocks card, Play, and the board's columns.
X2_CARD = (140, 310)
PLAY = (270, 637)
COLUMNS = [102, 186, 270, 354, 438]
TAP_Y = 640


def play_script(path, scale):
    s = lambda v: int(v * scale)
    lines = ["wait 2.5", "click X2BlocksButton", "wait 1.5", "click PlayButton", "wait 1"]
    for i in range(24):
        lines += [f"tap {s(COLUMNS[(i * 3) % 5])} {s(TAP_Y)}", "wait 0.8"]
    lines += ["click PauseButton", "wait 0.6", "click HomeButton", "wait 1.2", "click Get11BlocksButton",
              "wait 1.5", "click PlayButton", "wait 1", "monkey 30", "wait 1", "quit"]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


GAMES = ["X2Blocks", "ColorRings", "Blocks1010", "Get11Blocks", "Make10", "HexaMerge"]


def tour_script(path, game):
    """One board from a fresh start: the splash, the menu, its card, Play, and random play."""
    lines = ["wait 2.5", f"click {game}Button", "wait 1.5",
             "click PlayButton", "wait 1", "monkey 40", "wait 1", "quit"]
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def frame_log(binary, tmp, size, script):
    log = os.path.join(tmp, "frames.log")
    p = brixora(binary, fresh_data(tmp, "frames"), size, script, log)
    p.wait(600)
    # From the splash on; the window's first present (the launch colour) and the first drawn
    # frame, where the GL driver compiles its shaders, aside.
    frames = [f for f in read_log(log) if f[3] != "Launch"]
    first = next((i for i, f in enumerate(frames) if f[2]), None)
    if first is not None:
        del frames[first]
    return frames


def tour_worst(binary, tmp, size):
    """The longest main-thread CPU time of a frame per screen, over a start into every board."""
    worst = {}
    for g in GAMES:
        script = os.path.join(tmp, f"tour-{g}.txt")
        tour_script(script, g)
        for f in frame_log(binary, tmp, size, script):
            worst[f[5]] = max(worst.get(f[5], 0), f[4] / 1e6)
    return worst


def frames_only(bins, runs):
    tmp = tempfile.mkdtemp(prefix="brixora-frames-")
    disp = Display()
    try:
        size = (1080, 1920)
        print(f"longest main-thread CPU per frame and screen at {size[0]}x{size[1]}, ms (median of {runs} "
              "tours: a start into each board, random play)")
        for label, b in bins:
            tours = [tour_worst(b, tmp, size) for _ in range(runs)]
            names = sorted(set().union(*tours))
            med = {n: statistics.median(t.get(n, 0) for t in tours) for n in names}
            top = max(med, key=med.get)
            print(f"  {label:12} worst {med[top]:.1f} ({top})")
            print("  " + "  ".join(f"{n} {m:.1f}" for n, m in med.items()))
    finally:
        disp.close()
        shutil.rmtree(tmp, ignore_errors=True)


def measure_frames(binary, tmp, size):
    script = os.path.join(tmp, f"play{size[0]}.txt")
    play_script(script, size[0] / 540)
    frames = frame_log(binary, tmp, size, script)
    drawn = [f[1] / 1e6 for f in frames if f[2]]
    every = [f[1] / 1e6 for f in frames]
    cpu = [f[4] / 1e6 for f in frames] if all(f[4] >= 0 for f in frames) else [float("nan")]
    screens = {}
    for f in frames:
        screens.setdefault(f[5], []).append((f[4] if f[4] >= 0 else f[1]) / 1e6)
    return {"frames": len(frames), "drawn": len(drawn), "median": statistics.median(every),
            "p95": pct(every, 0.95), "p99": pct(every, 0.99), "max": max(every),
            "cpu_median": statistics.median(cpu), "cpu_p99": pct(cpu, 0.99),
            "screens": {k: (max(v), pct(v, 0.99), len(v)) for k, v in screens.items()}}


def startup(binary, data, tmp, runs):
    firsts, contents, menus, worst = [], [], [], []
    for i in range(runs):
        log = os.path.join(tmp, f"start{i}.log")
        t0 = time.monotonic_ns()
        p = brixora(binary, data, log=log)
        time.sleep(4)
        stop(p)
        frames = read_log(log)
        drawn = [f for f in frames if f[2]]
        firsts.append((drawn[0][0] + drawn[0][1] - t0) / 1e6)
        content = [f for f in drawn if f[3] != "Launch"]
        contents.append((content[0][0] + content[0][1] - t0) / 1e6)
        main = [f for f in drawn if f[3] == "Main"]
        menus.append((main[0][0] + main[0][1] - t0) / 1e6 if main else float("nan"))
        worst.append(max(f[1] for f in frames) / 1e6)
    return statistics.median(firsts), statistics.median(contents), statistics.median(menus), max(worst)


def floor_startup(floor, runs):
    firsts = []
    for _ in range(runs):
        t0 = time.monotonic_ns()
        p = subprocess.Popen([floor], env=ENV, stdout=subprocess.PIPE, text=True)
        for line in p.stdout:
            if line.startswith("frame"):
                firsts.append((int(line.split()[1]) - t0) / 1e6)
                break
        stop(p)
    return statistics.median(firsts)


def window_of(p):
    try:
        out = subprocess.run(["xdotool", "search", "--sync", "--pid", str(p.pid)], env=ENV, capture_output=True,
                             text=True, timeout=20).stdout.split()
    except subprocess.TimeoutExpired:
        return None  # it never showed a window (or has gone)
    return out[0] if out else None


def click(win, x, y, pause):
    xdotool("mousemove", "--window", win, x, y)
    xdotool("click", "--window", win, 1)
    time.sleep(pause)


def enter_x2blocks(p):
    """Taps from the menu into a running X2Blocks game, as a player would."""
    time.sleep(3)
    win = window_of(p)
    if win:
        click(win, *X2_CARD, 2)
        click(win, *PLAY, 1.5)
        click(win, COLUMNS[2], TAP_Y, 1.5)
    return win


def idle_in_game(binary, tmp, settle, seconds):
    p = brixora(binary, fresh_data(tmp, "idle-game"))
    win = enter_x2blocks(p)
    cores = idle_cores(p, settle, seconds) if win else float("nan")
    stop(p)
    return cores


def memory_peer(binary, seconds, env):
    """The peer played by keys: the arrows walk the minefield and Space opens a square."""
    p = subprocess.Popen([binary], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(3)
    win = window_of(p)
    keys = ["Left", "space", "Up", "space", "Right", "space", "Down", "space"]
    end, i = time.monotonic() + seconds, 0
    while win and time.monotonic() < end:
        xdotool("key", "--window", win, keys[i % len(keys)])
        i += 1
        time.sleep(0.3)
    mb = pss_mb(p.pid)
    stop(p)
    return mb


def memory_brixora(binary, tmp, seconds):
    p = brixora(binary, fresh_data(tmp, "mem"))
    win = enter_x2blocks(p)
    end, i = time.monotonic() + seconds, 0
    while win and time.monotonic() < end:
        click(win, COLUMNS[(i * 3) % 5], TAP_Y, 0.6)
        i += 1
    mb = pss_mb(p.pid)
    stop(p)
    return mb


def big_save(root, name, snapshots):
    """A Get11Blocks game `snapshots` moves deep, in the single-file prefs.json of older builds."""
    d = fresh_data(root, name)
    saves = []
    for i in range(snapshots):
        field = [(i + k) % 9 + 1 for k in range(25)]
        saves.append({"score": i * 3, "field": field, "nextBricks": []})
    state = {"score": snapshots * 3, "topScore": snapshots * 3, "field": [(k % 9) + 1 for k in range(25)],
             "nextBricks": [], "fieldSaves": saves, "isGameOver": False, "themeId": "", "playCount": 0}
    text = json.dumps(state, separators=(",", ":"))
    with open(os.path.join(d, "prefs.json"), "w") as f:
        json.dump({"TOS_Privacy_Brixora": 1, "Get11Blocks": text}, f, indent=2)
    return d, len(text)


def migrate(binary, data, tmp):
    """Opens the big game once and makes a move, so a build that stores states its own way has."""
    script = os.path.join(tmp, "migrate.txt")
    with open(script, "w") as f:
        f.write("wait 2.5\nclick Get11BlocksButton\nwait 1.5\nclick PlayButton\nwait 1\nmonkey 60\nwait 1\nquit\n")
    subprocess.run([binary, "--headless", "--skip-tutorials", "--seed", "5", "--data-dir", data, "--script", script], env=ENV,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=600)


# Window pixels at 540 x 960: the Get 11 card.
GET11_CARD = (400, 545)


def pss_with_depth(binary, tmp, snapshots):
    """PSS of an open Get11Blocks game `snapshots` undo steps deep, and its longest frame."""
    data, _ = big_save(tmp, f"depth{snapshots}", snapshots)
    migrate(binary, data, tmp)
    log = os.path.join(tmp, f"depth{snapshots}.log")
    p = brixora(binary, data, log=log)
    time.sleep(3)
    win = window_of(p)
    mb = float("nan")
    if win:
        click(win, *GET11_CARD, 2)
        click(win, *PLAY, 4)
        mb = pss_mb(p.pid)
    stop(p)
    frames = read_log(log) if os.path.exists(log) else []
    worst = max((f[1] for f in frames), default=0) / 1e6
    return mb, worst


def started_peers(peers):
    """Starts each anchor in turn, yielding its label, process and settling time; the caller stops it."""
    for name, program, env, settle in peers:
        yield name, subprocess.Popen([program], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL), settle


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("build")
    ap.add_argument("--compare", help="another brixora binary measured alongside")
    ap.add_argument("--quick", action="store_true", help="shorter runs")
    ap.add_argument("--frames", action="store_true", help="only the longest frame per screen")
    a = ap.parse_args()
    q = a.quick
    bins = [("this build", os.path.join(a.build, "brixora"))]
    if a.compare:
        bins.append(("compared", a.compare))
    if a.frames:
        frames_only(bins, 3)
        return
    floor = os.path.join(a.build, "sdl_floor")
    have_xdotool = shutil.which("xdotool") is not None
    mines = shutil.which("gnome-mines") or ("/usr/games/gnome-mines" if os.path.exists("/usr/games/gnome-mines") else None)
    env_mines = dict(ENV, GDK_BACKEND="x11", NO_AT_BRIDGE="1", GSETTINGS_BACKEND="memory")
    # The anchors every figure stands beside: (label, program, environment, settling seconds).
    peers = [("SDL2 window waiting for events", floor, ENV, 2)]
    if mines:
        peers.append(("gnome-mines", mines, env_mines, 4))
    probe = os.path.join(a.build, "sdl_audio_probe")
    tmp = tempfile.mkdtemp(prefix="brixora-measure-")
    disp = Display()
    rows = []
    try:
        idle_s = 5 if q else 10
        print(f"idle cores ({idle_s} s after settling)")
        for name, p, settle in started_peers(peers):
            print(f"  {name:32} {idle_cores(p, settle, idle_s):.3f}")
            stop(p)
        for label, b in bins:
            for size in ((540, 960), (1080, 1920)):
                p = brixora(b, fresh_data(tmp, "idle"), size)
                print(f"  {label:12} menu {size[0]}x{size[1]}      {idle_cores(p, 4, idle_s):.3f}")
                stop(p)
            if have_xdotool:
                print(f"  {label:12} X2Blocks 540x960   {idle_in_game(b, tmp, 3, idle_s):.3f}")

        print(f"\nwakeups a second at rest ({idle_s} s after settling; the threads that woke)")
        for name, p, settle in started_peers(peers):
            print(f"  {name:32} {fmt_wakes(*idle_wakeups(p, settle, idle_s))}")
            stop(p)
        for label, b in bins:
            p = brixora(b, fresh_data(tmp, "idle"))
            # Past the advertisements' set-up and first loads (20 s after the start and a few more).
            print(f"  {label:12} menu 540x960      {fmt_wakes(*idle_wakeups(p, 28, idle_s))}")
            stop(p)
            if have_xdotool:
                p = brixora(b, fresh_data(tmp, "idle-game"))
                if enter_x2blocks(p):
                    print(f"  {label:12} X2Blocks 540x960   {fmt_wakes(*idle_wakeups(p, 20, idle_s))}")
                stop(p)

        print("\nPSS 3 s after the window, MB (median of 3)")
        peer_pss = {name: [] for name, _, _, _ in peers}
        for _ in range(3):
            for name, p, _ in started_peers(peers):
                peer_pss[name].append(pss_at_rest(p))
                stop(p)
        for name, vals in peer_pss.items():
            print(f"  {name:32} {statistics.median(vals):.1f}")
        f_pss = statistics.median(peer_pss[peers[0][0]])
        for label, b in bins:
            vals = []
            for _ in range(3):
                p = brixora(b, fresh_data(tmp, "rest"))
                vals.append(pss_at_rest(p))
                stop(p)
            v = statistics.median(vals)
            print(f"  {label:12} menu 540x960      {v:.1f}  (floor + {v - f_pss:.1f})")

        if os.path.exists(probe):
            print("\nwhat silence costs an SDL audio device (dummy driver): wakeups a second, reopen ms")
            out = subprocess.run([probe], env=ENV, capture_output=True, text=True, timeout=60).stdout.split("\n")
            for line in out:
                if line.strip():
                    print("  " + line)

        print("\nmain-thread time per frame in scripted play, ms (wall time of the frame, and its CPU time)")
        for label, b in bins:
            for size in ((540, 960), (1080, 1920)):
                r = measure_frames(b, tmp, size)
                print(f"  {label:12} {size[0]}x{size[1]}: {r['frames']} frames, {r['drawn']} drawn; "
                      f"median {r['median']:.2f}  p95 {r['p95']:.2f}  p99 {r['p99']:.2f}  max {r['max']:.1f}"
                      f"  (main-thread CPU: median {r['cpu_median']:.2f}  p99 {r['cpu_p99']:.2f})")
                worst = "  ".join(f"{k} {m:.1f}/{p99:.1f}" for k, (m, p99, n) in sorted(r["screens"].items()))
                print(f"  {'':12}   per screen, CPU max/p99: {worst}")

        runs = 3 if q else 5
        print(f"\nlaunch to first frame / first menu frame, ms (median of {runs}; the designed splash is "
              "1.2 s of it)")
        f = floor_startup(floor, runs)
        print(f"  SDL2 window, first frame        {f:.0f}")
        for label, b in bins:
            first, content, menu, worst = startup(b, fresh_data(tmp, "start"), tmp, runs)
            print(f"  {label:12} empty save      first {first:.0f} ({first / f:.2f} x floor)  splash drawn "
                  f"{content:.0f}  menu {menu:.0f}  longest frame {worst:.0f}")
            data, size = big_save(tmp, "big", 265000)
            migrate(b, data, tmp)
            first2, content2, menu2, worst2 = startup(b, data, tmp, runs)
            print(f"  {label:12} {size / 1e6:.0f} MB save      first {first2:.0f}  splash drawn {content2:.0f}  "
                  f"menu {menu2:.0f} ({menu2 / menu:.2f} x empty)  longest frame {worst2:.0f}")

        if have_xdotool:
            print("\nPSS of an open Get11Blocks game against its undo depth, MB (and the longest frame, ms)")
            for label, b in bins:
                row = []
                for depth in (10, 20000, 265000):
                    mb, worst = pss_with_depth(b, tmp, depth)
                    row.append(f"{depth}: {mb:.0f} ({worst:.0f})")
                print(f"  {label:12} " + "   ".join(row))

        if have_xdotool:
            secs = 20 if q else 60
            print(f"\nmemory after {secs} s of play (PSS, MB)")
            if mines:
                print(f"  gnome-mines                      {memory_peer(mines, secs, env_mines):.1f}")
            for label, b in bins:
                print(f"  {label:12} X2Blocks 540x960   {memory_brixora(b, tmp, secs):.1f}")
    finally:
        disp.close()
        shutil.rmtree(tmp, ignore_errors=True)


if __name__ == "__main__":
    main()
