#!/usr/bin/env python3
"""The driver's memory over a long run: plays GAMES three-tiger games by the hint at Fast speed,
reading `log` and `events` after every game (read) or never (unread), and prints the driver's
peak and present resident memory after each game count in CHECKS.

    bench/measure-driver-memory.py build/tigers-goats-driver 500 unread 50,500
"""
import json
import subprocess
import sys

driver, games, mode = sys.argv[1], int(sys.argv[2]), sys.argv[3]
checks = {int(x) for x in sys.argv[4].split(",")} if len(sys.argv) > 4 else {games}
p = subprocess.Popen([driver, "--seed", "3"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                     text=True)
p.stdout.readline()


def cmd(line):
    p.stdin.write(line + "\n")
    p.stdin.flush()
    return json.loads(p.stdout.readline())


def memory():
    fields = dict(l.split(":", 1) for l in open(f"/proc/{p.pid}/status"))
    return fields["VmHWM"].strip(), fields["VmRSS"].strip()


def to_board():
    cmd("run 2")
    if cmd("state")["scene"] == "MenuScreen":  # Play again opens on the tiger choice
        cmd("click Start")
        cmd("click 3")
        cmd("run 2")


cmd("run 3")
cmd("speed Fast")
cmd("click Start")
cmd("click 3")
cmd("run 2")
done = moves = 0
while done < games:
    s = cmd("state")
    if s["GameOver"] or moves > 80:
        done += 1
        moves = 0
        cmd("run 3")
        over = cmd("state")["gameOverPanel"][0]
        cmd("click PlayAgain" if over else "click Restart")
        to_board()
        if mode == "read":
            cmd("log")
            cmd("events")
        if done in checks:
            peak, now = memory()
            print(f"{done} games: peak {peak}, now {now}", flush=True)
        continue
    if s["TurnFor"] == "Goat" and s["Playable"]:
        cmd("click Hint")
        cmd("frame")
        hint = cmd("state")["hint"]
        if hint:
            cmd(f"tap {hint[0][0]} {hint[0][1]}")
            cmd(f"tap {hint[1][0]} {hint[1][1]}")
            moves += 1
    cmd("run 0.6")
log = cmd("log")["log"]
events = cmd("events")
print(f"unread at the end: {len(log)} log lines, {len(events['sounds'])} sounds, "
      f"{len(events['adverts'])} adverts")
cmd("quit")
p.wait()
