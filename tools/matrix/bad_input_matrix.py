#!/usr/bin/env python3
"""The bad-input matrix: damaged saves, damaged content and kill -9 of the headless game while it
saves. Every case runs the real `tiptoe` binary and is counted as a clear error (non-zero exit
with a line on stderr, or a start that logs the damage and goes on), a crash (killed by a
signal), a hang (past the time limit) or data lost (the next start holds less progress than the
older of the two saved copies the damage left readable).

    tools/matrix/bad_input_matrix.py build/default/app/tiptoe content [--kills N]
"""

import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time

LIMIT = 120  # seconds a case may take
# Damaged saves that overwrite the level value with a readable one.
DESTROYS_LEVEL = {"record level -1"}


def run(binary, args, timeout=LIMIT):
    """(exit status or None when it hung, stdout, stderr)."""
    try:
        p = subprocess.run([binary] + args, capture_output=True, text=True, errors="replace", timeout=timeout)
        return p.returncode, p.stdout, p.stderr
    except subprocess.TimeoutExpired:
        return None, "", ""


def summary(stdout):
    for line in reversed(stdout.splitlines()):
        if line.startswith('{"summary"'):
            return json.loads(line)["summary"]
    return None


class Table:
    def __init__(self):
        self.rows = {}

    def add(self, group, clear, crash, hang, lost, name):
        row = self.rows.setdefault(group, {"cases": 0, "clear errors": 0, "crashes": 0, "hangs": 0, "data lost": 0})
        row["cases"] += 1
        row["clear errors"] += clear
        row["crashes"] += crash
        row["hangs"] += hang
        row["data lost"] += lost
        if crash or hang or lost or not clear:
            print(f"  {group}: {name}: {'crash ' if crash else ''}{'hang ' if hang else ''}"
                  f"{'data lost ' if lost else ''}{'' if clear else 'no clear error'}")

    def print(self):
        cols = ["cases", "clear errors", "crashes", "hangs", "data lost"]
        print(f"{'':18}" + "".join(f"{c:>14}" for c in cols))
        for group, row in self.rows.items():
            print(f"{group:18}" + "".join(f"{row[c]:>14}" for c in cols))


def saves(binary, table):
    """A career of saved starts, then each damage, then a start that must keep what it can."""
    def career(d):
        run(binary, ["sim", "--level", "1", "--bot", "--data-dir", d])
        run(binary, ["sim", "--bot", "--attempts", "2", "--data-dir", d])

    def level_of(d):
        code, out, _ = run(binary, ["sim", "--data-dir", d, "--seconds", "0.1"])
        s = summary(out)
        return code, (s or {}).get("level")

    def record(d):
        prefs = json.load(open(os.path.join(d, "prefs.json")))
        return prefs["PlayerData"]

    def set_prefs(d, fn):
        path = os.path.join(d, "prefs.json")
        text = open(path, "rb").read()
        open(path, "wb").write(fn(text))

    def with_record(fn):
        def apply(text):
            prefs = json.loads(text)
            prefs["PlayerData"] = fn(prefs["PlayerData"])
            return json.dumps(prefs).encode()
        return apply

    damages = {
        "prefs.json truncated": lambda t: t[:-1],
        "prefs.json emptied": lambda t: b"",
        "prefs.json not JSON": lambda t: b"not json",
        "prefs.json nested 100000 deep": lambda t: b"[" * 100000,
        "prefs.json 20 MB": lambda t: b'"' + b"x" * (20 << 20) + b'"',
        "prefs.json a bad UTF-8 key": lambda t: b'{"\xff": "1", ' + t.lstrip()[1:],
        "prefs.json a key 65 deep": lambda t: b'{"deep": ' + b"[" * 65 + b"]" * 65 + b", " + t.lstrip()[1:],
        "both records damaged": lambda t: b'{"PlayerData": "{\\"gold\\":", "PlayerData.backup": "{\\"gold\\":"}',
        "record truncated": with_record(lambda r: r[:40]),
        "record {}": with_record(lambda r: "{}"),
        "record gold 1e400": with_record(lambda r: r.replace('"gold":', '"gold":1e400,"was":', 1)),
        "record gold a string": with_record(lambda r: r.replace('"gold":', '"gold":"7","was":', 1)),
        "record gold twice": with_record(lambda r: r[:-1] + ',"gold":5}'),
        "record level -1": with_record(lambda r: r.replace('"level":', '"level":-1,"was":', 1)),
        "record item twice": with_record(lambda r: r.replace('"collections":[', '"collections":[{"id":1,"status":3},{"id":1,"status":2},', 1)),
        "record a future clock stamp": with_record(lambda r: r.replace('"timeCdEvent":', '"timeCdEvent":99999999999,"was":', 1)),
    }
    for name, damage in damages.items():
        d = tempfile.mkdtemp(prefix="tiptoe-matrix-save-")
        career(d)
        _, latest = level_of(d)
        set_prefs(d, damage)
        code, out, err = run(binary, ["sim", "--data-dir", d, "--seconds", "0.1", "--trace"])
        s = summary(out)
        crash = code is not None and code < 0
        hang = code is None
        got = (s or {}).get("level")
        # The older of the two saved copies held one level less than the latest.
        # A damage that writes the level itself destroys it: what is left of it is all it can keep.
        floor = 0 if name in DESTROYS_LEVEL else latest - 1
        lost = not crash and not hang and (got is None or got < floor)
        # The start goes on with what it kept and says what it mended in its log (the trace).
        clear = code == 0 and ('"level":"error"' in out or '"level":"warning"' in out)
        table.add("damaged saves", clear, crash, hang, lost, name)
        shutil.rmtree(d, ignore_errors=True)


def content(binary, source, table):
    """A copy of the content with one defect: the start refuses it with one line, and content-check
    prints that same line as a fault."""
    def edit(rel, fn):
        def apply(c):
            path = os.path.join(c, rel)
            text = open(path).read()
            open(path, "w").write(fn(text))
        return apply

    def write(rel, text):
        def apply(c):
            open(os.path.join(c, rel), "w").write(text)
        return apply

    def with_json(rel, fn):
        def apply(text):
            j = json.loads(text)
            fn(j)
            return json.dumps(j)
        return edit(rel, apply)

    def first_level(fn):
        return with_json("tables/LevelData.json", lambda levels: fn(levels[0]))

    def setting(path, value):
        def fn(j):
            at = j
            for key in path[:-1]:
                at = at.setdefault(key, {})
            at[path[-1]] = value
        return with_json("settings.json", fn)

    def inventory(key, value):
        def fn(text):
            j = json.loads(text)
            j[key] = value
            return json.dumps(j)
        return edit("ads/inventory.json", fn)

    defects = {
        "settings.json missing": lambda c: os.remove(os.path.join(c, "settings.json")),
        "settings.json empty object": lambda c: open(os.path.join(c, "settings.json"), "w").write("{}"),
        "a table not JSON": lambda c: open(os.path.join(c, "tables/LevelData.json"), "w").write("[{"),
        "a price of the wrong type": edit("tables/ShopData.json", lambda t: t.replace('"price":', '"price":"1","was":', 1)),
        "inventory missing": lambda c: os.remove(os.path.join(c, "ads/inventory.json")),
        "inventory not JSON": lambda c: open(os.path.join(c, "ads/inventory.json"), "w").write("{"),
        "inventory without ads": inventory("ads", []),
        "banner refresh 0 s": inventory("bannerRefreshSeconds", 0),
        "countdown 1e39 s": inventory("countdownSeconds", 1e39),
        "negative SDK start": inventory("startSeconds", -1),
        "seed 1e300": inventory("seed", 1e300),
        "inventory path absolute": edit("settings.json", lambda t: t.replace('"inventory": "ads/inventory"', '"inventory": "/etc/passwd"')),
        "inventory path with ..": edit("settings.json", lambda t: t.replace('"inventory": "ads/inventory"', '"inventory": "../x"')),
        "template folder missing": lambda c: shutil.rmtree(os.path.join(c, "templates/Objects")),
        # skeletons
        # skeletons: the shipped ones, skins and all, with one fault each
        "skeleton not JSON": edit("skeletons/cat.json", lambda t: t[:-2]),
        "skeleton bones not a list": with_json("skeletons/cat.json",
                                               lambda j: j.update(bones={b["name"]: b for b in j["bones"]})),
        "skeleton parent missing": with_json("skeletons/cat.json", lambda j: j["bones"][2].update(parent="nowhere")),
        "skeleton with a cycle": with_json("skeletons/watcher.json",
                                           lambda j: j["bones"][0].update(parent=j["bones"][1]["name"])),
        "skeleton of a road object broken": with_json("skeletons/coin.json", lambda j: j.update(slots=5)),
        # sprites
        "road sprite not JSON": write("sprites/Roads/0.json", "road"),
        "road sprite negative size": write("sprites/Roads/0.json", '{"size": [-10, 10]}'),
        "road sprite zero size": write("sprites/Roads/0.json", '{"size": [0, 0]}'),
        "road sprite pixelsPerUnit 0": write("sprites/Roads/0.json", '{"size": [10, 10], "pixelsPerUnit": 0}'),
        "backdrop sprite a bad colour": write("sprites/Bgs/0.json",
                                          '{"size": [8, 8], "shapes": [{"type": "rect", "rect": [0, 0, 1, 1], "color": "red"}]}'),
        # levels
        "level object a string": first_level(lambda l: l.update(object="12_3")),
        "level placement not a string": first_level(lambda l: l.update(object=[12])),
        "level placement -5_3": first_level(lambda l: l.update(object=["-5_3"])),
        "level placement past the end": first_level(lambda l: l.update(object=["%g_3" % (l["end"] + 10)])),
        "level end null": first_level(lambda l: l.update(end=None)),
        "level boss a number": first_level(lambda l: l.update(boss=4)),
        "level scan lead -2": first_level(lambda l: l.update(boss=["4_-2_2"])),
        # settings values
        "AdConfigParam 5": setting(["remoteConfig", "defaults", "AdConfigParam"], 5),
        "TestDevices [1]": setting(["remoteConfig", "defaults", "TestDevices"], [1]),
        "weekday x": setting(["notifications", "weekday"], "x"),
        "probeUrl 5": setting(["connectivity", "probeUrl"], 5),
        "isTestAds yes": setting(["ads", "isTestAds"], "yes"),
        # tables
        "mission count null": with_json("tables/EventData.json", lambda e: e[0].update(value=None)),
        # references between files
        "level names a missing template": first_level(lambda l: l.update(object=["5_999"])),
        "template names a missing sprite": edit("templates/Objects/obstacle.json",
                                                lambda t: t.replace('"Gameplay/crate"', '"Gameplay/none"')),
        "template names a missing skeleton": edit("templates/Objects/coin.json",
                                                  lambda t: t.replace('"name": "coin"', '"name": "none"')),
        "template names a missing animation": edit("templates/Objects/coin.json",
                                                   lambda t: t.replace('"animation": "idle"', '"animation": "none"')),
        "item names a missing icon": lambda c: os.remove(os.path.join(c, "sprites/IconShop/acc_1.png")),
        "item names a missing skin": with_json("tables/ItemData.json", lambda items: items[-1].update(name="nobody")),
        "ad names a missing picture": with_json("ads/inventory.json", lambda j: j["ads"][0].update(sprite="Ads/none")),
        "event step rewards a missing item": with_json(
            "tables/HalloweenEventData.json", lambda steps: [s.update(reward=99999) for s in steps if s["rewardtype"] == 1][:1]),
    }
    for name, defect in defects.items():
        c = tempfile.mkdtemp(prefix="tiptoe-matrix-content-")
        shutil.copytree(source, c, dirs_exist_ok=True)
        defect(c)
        code, out, err = run(binary, ["sim", "--content", c, "--seconds", "1"])
        check, check_out, _ = run(binary, ["content-check", "--content", c])
        crash = any(x is not None and x < 0 for x in (code, check))
        hang = code is None or check is None
        # The game stops on one line naming the fault, and content-check refuses the same content.
        lines = (err or out).strip().splitlines()
        clear = code not in (0, None) and not crash and len(lines) == 1 and check not in (0, None)
        if clear and check == 1:
            fault = lines[0].removeprefix("tiptoe sim: ").removeprefix("content fault: ").split(" (and ", 1)[0]
            clear = ("fault: " + fault + "\n") in check_out
        table.add("damaged content", clear, crash, hang, False, name)
        shutil.rmtree(c, ignore_errors=True)


def kills(binary, table, count, seed=7):
    """kill -9 of a headless career at a random moment; the next start keeps a record."""
    rng = random.Random(seed)
    d = tempfile.mkdtemp(prefix="tiptoe-matrix-kill-")
    best = 0
    for i in range(count):
        # No --level: each run plays on from the record's own level, so progress only grows.
        p = subprocess.Popen([binary, "sim", "--bot", "--attempts", "3", "--data-dir", d],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(rng.uniform(0.05, 0.6))
        p.send_signal(signal.SIGKILL)
        p.wait()
        code, out, err = run(binary, ["sim", "--data-dir", d, "--seconds", "0.1"])
        s = summary(out)
        crash = code is not None and code < 0
        hang = code is None
        level = (s or {}).get("level")
        lost = level is None or level < best
        if level is not None:
            best = max(best, level)
        table.add("kill -9 while saving", code == 0, crash, hang, lost, f"kill {i}")
    shutil.rmtree(d, ignore_errors=True)


def main():
    binary, source = sys.argv[1], sys.argv[2]
    count = int(sys.argv[sys.argv.index("--kills") + 1]) if "--kills" in sys.argv else 20
    table = Table()
    saves(binary, table)
    content(binary, source, table)
    kills(binary, table, count)
    table.print()
    bad = any(r["crashes"] or r["hangs"] or r["data lost"] for r in table.rows.values())
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
