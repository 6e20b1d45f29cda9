#!/usr/bin/env python3
"""Runs a program on a pseudo-terminal of its own (no tmux between it and
the reader, as a user's xterm has it) and counts the bytes it sends for each
step of a key script.

Usage: pty_bytes.py ROWS COLS STEPS -- COMMAND...

STEPS holds one step a line: NAME, a tab, the keys as C-style escapes
(\\e, \\r, \\x0c ...). After each step's keys the output is read until the
program has been quiet for 0.3 s (at most 5 s); a step named "-" is not
reported. Prints "NAME BYTES" for each reported step. The terminal's replies
the program may ask for are not given.
"""
import codecs
import fcntl
import os
import pty
import select
import struct
import sys
import termios
import time


def drain(fd, quiet=0.3, limit=5.0):
    total = 0
    start = time.monotonic()
    while time.monotonic() - start < limit:
        ready, _, _ = select.select([fd], [], [], quiet)
        if not ready:
            break
        try:
            data = os.read(fd, 65536)
        except OSError:
            break
        if not data:
            break
        total += len(data)
    return total


def main():
    if len(sys.argv) < 5 or sys.argv[4] != "--":
        sys.exit(__doc__)
    rows, cols, steps_file = int(sys.argv[1]), int(sys.argv[2]), sys.argv[3]
    command = sys.argv[5:]
    steps = []
    with open(steps_file, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            name, _, keys = line.partition("\t")
            steps.append((name, codecs.decode(keys.replace("\\e", "\\x1b"), "unicode_escape").encode("latin-1")))
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", rows, cols, 0, 0))
        os.execvp(command[0], command)
    drain(fd, quiet=1.0, limit=10.0)
    try:
        for name, keys in steps:
            os.write(fd, keys)
            n = drain(fd)
            if name != "-":
                print(name, n, flush=True)
    finally:
        try:
            os.kill(pid, 15)
        except ProcessLookupError:
            pass
        drain(fd, quiet=0.2, limit=2.0)
        os.waitpid(pid, 0)


if __name__ == "__main__":
    main()
