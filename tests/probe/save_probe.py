#!/usr/bin/env python3
"""Cuts every save of the program at each of its system calls and counts
half-done saves and messages that contradict the files.

For each action (typed through the screens with --keys, or a command), on a
copy of a prepared season: a clean run gives the season after the action;
then for every system call of the kinds below that touches the season
directory, one run per fault: killed there (strace's signal=KILL), the call
failing with EIO or ENOSPC, or one of the ending signals delivered there
(TERM, HUP, INT, QUIT). After each run `linemaker check` opens the season
(completing or dropping a journal) and the season files are compared with
the season before and after. A run is half done when they match neither;
its message contradicts the files when it says "Not Saved" (or "Not
Deleted", "nothing was written") while the change is there, or says nothing
of a fault while the change is not. With --random N, N more runs per action
are killed with SIGKILL at a random moment.

Usage: save_probe.py LINEMAKER SAMPLE_DATA_DIR [--random N] [--actions a,b] [--quick]
Needs strace. Prints one line per action and fault kind, then the totals;
exits 1 when anything was half done or contradicted.
"""
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SYSCALLS = ["openat", "write", "pwrite64", "fdatasync", "fsync", "rename", "unlink", "ftruncate", "mkdir", "close"]
SEASON_FILES = ["SCHED96P.DAT", "BETS96P.DAT", "PICKS96P.DAT", "STATS95P.DAT", "TEAMS96P.DAT", "LMK.IDX", "LMK_OPN.DAT",
                "LMK.TXT", "LINES96P.DAT"]
SAVED_FILES = ["SCHED96P.DAT", "BETS96P.DAT", "PICKS96P.DAT", "LINES96P.DAT"]
FAIL_TEXTS = ["Not Saved", "Not Deleted", "nothing was written", "Not Graded"]

RATE = "x Alt+A Enter Enter - 3 . 5 Enter 4 1 Enter 1 0 Enter y "
TWO_BETS = "y 1 1 1 0 0 Enter y y 2 5 0 Enter y "
DETROIT = ("x Alt+D Enter Down Down Down Down Down Down Down Down Down Enter Enter 1 2 0 Enter 2 0 0 Enter 9 0 Enter "
           "1 8 0 Enter 2 4 Enter 2 0 Enter 1 Enter 2 Enter y")


def keys_text(spaced, snaps=True):
    out = []
    for k in spaced.split():
        out.append(k)
        if snaps:
            out.append("snap")
    # Leave the program through its exit question, so that a signal's exit
    # and a clean one end alike.
    for k in ["Esc", "Esc", "Esc", "Esc", "F10", "y"]:
        out.append(k)
    return "\n".join(out) + "\n"


class Probe:
    def __init__(self, prog, data, work):
        self.prog, self.data, self.work = prog, data, work
        self.base = os.path.join(work, "base")
        r = subprocess.run([prog, "import", data + "/games-1995-1996.csv", "--teams", data + "/teams-1996.csv",
                            "--into", self.base, "--results-through", "5"], capture_output=True, text=True)
        if r.returncode != 0:
            sys.exit("import failed: " + r.stderr)

    def keys_run(self, d, week, spaced, env_prefix=None, snaps=True):
        path = os.path.join(self.work, "k.keys")
        with open(path, "w") as f:
            f.write(keys_text(spaced, snaps))
        cmd = [self.prog, "--data", d, "--week", str(week), "--keys", path]
        return cmd

    def prepared(self, name, week, setup):
        d = os.path.join(self.work, "prep-" + name)
        if not os.path.exists(d):
            shutil.copytree(self.base, d)
            if setup:
                subprocess.run(self.keys_run(d, week, setup, snaps=False), capture_output=True)
            cfg = os.path.join(d, "CONFIG.DAT")
            if os.path.exists(cfg):
                os.remove(cfg)
        return d


def snapshot(d, names):
    out = {}
    for n in names:
        p = os.path.join(d, n)
        out[n] = open(p, "rb").read() if os.path.isfile(p) else None
    if not os.path.isdir(d):
        return None
    return out


def actions(probe):
    """name -> (prepare(dir) -> None or dir to copy, command(dir) -> argv, files, is_dir_action)"""
    acts = {}

    def screen(name, week, setup, action):
        prep = probe.prepared(name, week, setup)
        keys = os.path.join(probe.work, name + ".keys")
        with open(keys, "w") as f:
            f.write(keys_text(action))
        acts[name] = dict(prep=prep, argv=lambda d: [probe.prog, "--data", d, "--week", str(week), "--keys", keys],
                          files=SAVED_FILES, signals=True)

    screen("picks", 6, "", RATE + "n")
    screen("bet", 6, RATE + "n", RATE + "y 1 1 1 0 0 Enter y")
    screen("dataentry", 6, RATE + TWO_BETS, DETROIT)
    screen("delete", 6, RATE + TWO_BETS, "x Alt+R Enter Enter Enter y")
    screen("homefield", 6, "", "x Alt+S Down Down Enter Enter Down Enter")
    screen("playoff", 18, "", "x Alt+A Enter Enter Enter Down Enter y")
    data = probe.data
    # The week import: week 6's lines and results from a file cut from the
    # games CSV, on a season with two bets placed on week 6.
    prep = probe.prepared("update", 6, RATE + TWO_BETS)
    week_file = os.path.join(probe.work, "week6.csv")
    with open(data + "/games-1995-1996.csv") as src, open(week_file, "w") as out:
        lines = src.read().splitlines()
        out.write("\n".join([lines[0]] + [l for l in lines[1:] if l.startswith("1996,6,")]) + "\n")
    acts["update"] = dict(prep=prep, argv=lambda d: [probe.prog, "update", week_file, "--data", d], files=SAVED_FILES,
                          signals=False)
    # The same on a season without bets or picks yet: the import makes their files.
    acts["update-fresh"] = dict(prep=probe.base, argv=lambda d: [probe.prog, "update", week_file, "--data", d],
                                files=SAVED_FILES, signals=False)
    acts["import"] = dict(prep=probe.base,
                          argv=lambda d: [probe.prog, "import", data + "/games-1995-1996.csv", "--teams",
                                          data + "/teams-1996.csv", "--into", d, "--results-through", "9", "--force"],
                          files=SEASON_FILES, signals=False)
    acts["init"] = dict(prep=None, argv=lambda d: [probe.prog, "init", d], files=SEASON_FILES, signals=False)
    return acts


def fresh(probe, act, d):
    if os.path.exists(d):
        shutil.rmtree(d)
    if act["prep"] is not None:
        shutil.copytree(act["prep"], d)


def reopen(probe, d):
    if os.path.isdir(d):
        subprocess.run([probe.prog, "check", "--data", d], capture_output=True)


def season_calls(probe, act, d):
    """The calls of each kind, in order, and whether each touches the season directory."""
    fresh(probe, act, d)
    log = os.path.join(probe.work, "trace")
    subprocess.run(["strace", "-f", "-qq", "-y", "-o", log, "-e", "trace=" + ",".join(SYSCALLS)] + act["argv"](d),
                   capture_output=True)
    calls = {s: [] for s in SYSCALLS}
    real = os.path.realpath(d)
    parent = os.path.dirname(real)
    for line in open(log):
        m = re.match(r"^\d+\s+(\w+)\((.*)", line)
        if not m or m.group(1) not in calls:
            continue
        rest = m.group(2)
        calls[m.group(1)].append(real in rest or d in rest or (act["prep"] is None and parent in rest))
    return calls


def classify(probe, act, d, before, after):
    reopen(probe, d)
    now = snapshot(d, act["files"])
    if act["prep"] is None:  # init: no directory, or a whole one
        if now is None:
            return "before"
        return "after" if now == after else "neither"
    return "before" if now == before else "after" if now == after else "neither"


def message_contradicts(state, text, faulted_by_error):
    # The settings' own message at the exit is about CONFIG.DAT, not the save.
    text = text.replace("Settings Not Saved", "").replace("Settings Will Not Be Saved", "")
    said_fail = any(t in text for t in FAIL_TEXTS)
    if state == "after":
        return said_fail
    # Nothing saved: the user must have been told (for an error; a signal
    # or kill says nothing, and a failure before the save began, such as a
    # refused start-up, is told by its own message).
    # A command that could not even read its files says so ("Cannot ...").
    return faulted_by_error and not said_fail and "ERROR:" not in text and "Cannot " not in text


def run_one(probe, act, d, inject):
    fresh(probe, act, d)
    argv = ["strace", "-f", "-qq", "-o", "/dev/null", "-e", "inject=" + inject] + act["argv"](d)
    r = subprocess.run(argv, capture_output=True, text=True, errors="replace", timeout=60)
    return r


def main():
    args = sys.argv[1:]
    if len(args) < 2:
        sys.exit(__doc__)
    prog, data = os.path.abspath(args[0]), os.path.abspath(args[1])
    n_random = 0
    only = None
    quick = "--quick" in args
    if "--random" in args:
        n_random = int(args[args.index("--random") + 1])
    if "--actions" in args:
        only = args[args.index("--actions") + 1].split(",")
    work = tempfile.mkdtemp(prefix="lmprobe.")
    probe = Probe(prog, data, work)
    totals = dict(runs=0, half=0, contradict=0)
    faults = [("kill", "signal=KILL", False), ("EIO", "error=EIO", True), ("ENOSPC", "error=ENOSPC", True)]
    sigs = [("TERM", "signal=TERM"), ("HUP", "signal=HUP"), ("INT", "signal=INT"), ("QUIT", "signal=QUIT")]
    try:
        for name, act in actions(probe).items():
            if only and name not in only:
                continue
            d = os.path.join(work, "run-" + name)
            fresh(probe, act, d)
            before = snapshot(d, act["files"]) if act["prep"] is not None else None
            subprocess.run(act["argv"](d), capture_output=True)
            after = snapshot(d, act["files"])
            calls = season_calls(probe, act, d)
            kinds = faults + ([(s, spec, False) for s, spec in sigs] if act["signals"] else [])
            for label, spec, is_error in kinds:
                runs = half = contra = 0
                for sc in SYSCALLS:
                    if label in ("TERM", "HUP", "INT", "QUIT") and sc not in ("pwrite64", "write", "fdatasync", "fsync"):
                        continue
                    for i, touches in enumerate(calls[sc]):
                        if not touches or (quick and i % 3):
                            continue
                        r = run_one(probe, act, d, "%s:%s:when=%d" % (sc, spec, i + 1))
                        state = classify(probe, act, d, before, after)
                        runs += 1
                        if state == "neither":
                            half += 1
                            print("  HALF DONE: %s %s at %s #%d" % (name, label, sc, i + 1))
                        text = r.stdout + r.stderr
                        if label != "kill" and message_contradicts(state, text, is_error):
                            contra += 1
                            print("  CONTRADICTS: %s %s at %s #%d: %s" % (name, label, sc, i + 1, state))
                        if label in ("TERM", "HUP", "INT", "QUIT"):
                            sig = getattr(signal, "SIG" + label)
                            cfg = os.path.join(d, "CONFIG.DAT")
                            if r.returncode not in (128 + sig, 0) or not os.path.exists(cfg):
                                contra += 1
                                print("  NO NORMAL EXIT: %s %s at %s #%d: status %d" % (name, label, sc, i + 1,
                                                                                    r.returncode))
                print("%-10s %-7s runs %4d  half done %d  contradicting %d" % (name, label, runs, half, contra))
                totals["runs"] += runs
                totals["half"] += half
                totals["contradict"] += contra
            if n_random:
                half = 0
                for _ in range(n_random):
                    fresh(probe, act, d)
                    p = subprocess.Popen(act["argv"](d), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
                    time.sleep(random.uniform(0.0, 0.08))
                    p.send_signal(signal.SIGKILL)
                    p.wait()
                    state = classify(probe, act, d, before, after)
                    if state == "neither":
                        half += 1
                        print("  HALF DONE: %s random kill" % name)
                print("%-10s %-7s runs %4d  half done %d" % (name, "random", n_random, half))
                totals["runs"] += n_random
                totals["half"] += half
    finally:
        shutil.rmtree(work, ignore_errors=True)
    print("total: %d runs, %d half done, %d contradicting" % (totals["runs"], totals["half"], totals["contradict"]))
    return 1 if totals["half"] or totals["contradict"] else 0


if __name__ == "__main__":
    sys.exit(main())
