#!/usr/bin/env python3
"""A fresh install played from start to finish, headless, in three launches of the game that share
one data directory, as a player's phone keeps its save between sessions:

1. the loading scene, then the first three levels, played by the bot (their win panels claimed);
2. the loading scene again, then from the home screen a store draw and the claim of the mission
   that draw finished (the script store_and_mission.txt);
3. an endless run that the bot plays for a minute before the cat is caught, then its result
   claimed.

After each launch the save is read back and checked: the level, the gold to the coin, the
collection, the missions claimed and the endless best score.
"""

import json
import os
import subprocess
import sys
import tempfile

ITEM_HAS_CLAIM = 2
UNLOCK_SHOP = 3


def sim(tiptoe, data_dir, *args):
    run = subprocess.run([tiptoe, "sim", "--data-dir", data_dir, *args], capture_output=True, text=True)
    if run.returncode != 0:
        sys.exit(f"tiptoe sim {' '.join(args)} failed ({run.returncode}): {run.stderr.strip()}")
    return json.loads(run.stdout.strip().splitlines()[-1])["summary"]


def record(data_dir):
    with open(os.path.join(data_dir, "prefs.json")) as f:
        entry = json.load(f)["PlayerData"]
    return json.loads(entry) if isinstance(entry, str) else entry


def expect(failures, what, got, want):
    if got != want:
        failures.append(f"{what}: {got!r}, expected {want!r}")


def main():
    tiptoe, here = sys.argv[1], os.path.dirname(os.path.abspath(__file__))
    failures = []
    with tempfile.TemporaryDirectory() as data:
        # 1. Loading, then levels 1 to 3.
        first = sim(tiptoe, data, "--scene", "Loading", "--bot", "--attempts", "3", "--seed", "4", "--seconds", "200")
        after_levels = record(data)
        expect(failures, "launch 1: attempts", first["attempts"], 3)
        expect(failures, "launch 1: level counter", after_levels["level"], 3)
        expect(failures, "launch 1: summary gold", first["gold"], after_levels["gold"])
        if after_levels["gold"] < 250:
            failures.append(f"launch 1: {after_levels['gold']} gold is not enough for a store draw")
        missions = [m["id"] for m in after_levels["eventList"]]
        if len(missions) != 3:
            failures.append(f"launch 1: the home screen drew {missions}, not three missions")

        # 2. Loading again, then a store draw and the mission it finishes.
        sim(tiptoe, data, "--scene", "Loading", "--from-home", "--seed", "4", "--seconds", "45", "--input",
            os.path.join(here, "store_and_mission.txt"))
        after_store = record(data)
        mission = after_levels["eventList"][0]
        expect(failures, "launch 2: store draws", after_store["buyShopCount"], 1)
        expect(failures, "launch 2: missions claimed", after_store["eventIdHasClaim"], [mission["id"]])
        expect(failures, "launch 2: gold after the draw (250) and the mission's reward",
               after_store["gold"], after_levels["gold"] - 250 + mission["reward"])
        # A road gift may have left a store item waiting to be claimed; the draw's item is claimed.
        drawn = [c for c in after_store["collections"] if c["unlockType"] == UNLOCK_SHOP and c["status"] >= ITEM_HAS_CLAIM]
        expect(failures, "launch 2: store items claimed", len(drawn), 1)
        ids = [c["id"] for c in after_store["collections"]]
        expect(failures, "launch 2: one record per item", len(ids), len(set(ids)))

        # 3. An endless run, caught after a minute, its plain gold claimed.
        endless = sim(tiptoe, data, "--mode", "endless", "--bot", "--bot-seconds", "60", "--seconds", "200")
        final = record(data)
        if endless["score"] <= 0:
            failures.append(f"launch 3: the endless run scored {endless['score']}")
        expect(failures, "launch 3: best score", final["besScoreEndlessMode"], endless["score"])
        if final["gold"] < after_store["gold"] + 3 * endless["score"]:
            failures.append(f"launch 3: gold {final['gold']} lacks the claim of 3 x {endless['score']}")
        expect(failures, "launch 3: level counter", final["level"], 3)
        print(f"journey: level {final['level']}, gold {final['gold']}, {len(final['collections'])} items, "
              f"missions claimed {final['eventIdHasClaim']}, best endless score {final['besScoreEndlessMode']}")
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
