#!/usr/bin/env python3
"""tiptoe's content generator: writes every table of content/tables from one seed.

    python3 tools/levelgen/levelgen.py [--seed N] [--out content/tables] [--check]

The output is committed; the build never runs this. Same seed, same tables, byte for byte.
Levels follow a difficulty ramp: level 1 teaches one switch before one timed look, later levels
add looks, shorten the wind-up, lengthen the looks, leave less time to react, bring in feints,
automatic covers, hazards and screen covers, and from LEVEL_FIRST_SWEEP on some levels end in a
continuous sweep.

Every look is laid out for a bot that runs and stops on covers (see content/README.md): each
timed look has a cover that the cat reaches during the wind-up even at MIN_RUN_SPEED, and a
sweep section has covers close enough to run from one to the next during a sweep's pause.
`check_level` proves this for every generated level before anything is written.
"""

import argparse
import json
import os
import random
import sys

DEFAULT_SEED = 20261222
NORMAL_LEVELS = 40
HALLOWEEN_LEVELS = 50  # the Halloween track is addressed by index 0..49

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")


def road_object_ids():
    """The road-object ids by name, from the table the game, content-check and the tests share."""
    with open(os.path.join(ROOT, "content", "RoadObjectIds.json"), encoding="utf-8") as f:
        return {row["name"]: row["id"] for row in json.load(f)}


IDS = road_object_ids()
FINISH = IDS["Finish"]
GIFT = IDS["GiftBox"]
COIN = IDS["Coin"]
SWITCH = IDS["Switch"]
AUTO_COVER = IDS["AutoCover"]
MOVER = IDS["Mover"]
BIRD = IDS["Bird"]
SLIP = IDS["Slip"]
SLIDE = IDS["Strip"]
SLOW_ZONE = IDS["SlowZone"]
FAST_ZONE = IDS["FastZone"]
OBSTACLE = IDS["Obstacle"]
SCREEN_COVER_SHORT = IDS["ScreenCover"]
SPEED_ZONE = IDS["SpeedZone"]
SCREEN_COVER_TO_END = IDS["ScreenCoverToEnd"]

COVERS = (SWITCH, AUTO_COVER)
# Objects that move the cat on their own or change its speed: kept clear of every stretch where
# the cat runs to a cover or stands under one.
MOVING_HAZARDS = (SLIP, SLIDE, SLOW_ZONE, FAST_ZONE, SPEED_ZONE, MOVER)

# The cat's run, in world units per second. The levels are laid out for any speed from
# MIN_RUN_SPEED up; the character's authored speed is expected to be about 5.
MIN_RUN_SPEED = 3.0
# Seconds a bot needs between reaching a cover and the look turning dangerous.
REACTION_MARGIN = 0.5
# The enemy's sweep: 1.8 s sweeping, then a 2 s pause at either end.
SWEEP_PAUSE = 2.0
# Room to leave around covers for hazards, in world units.
HAZARD_CLEARANCE = 4.0
# The level builder spawns objects this far ahead; the first object should not pop up at once.
FIRST_OBJECT_DISTANCE = 8.0
# The screen cover of id 403 hides the view for this far past its distance; what lies on the
# visible road when it slides away (from this far behind the cat to this far ahead) would pop
# into view mid-screen, so that stretch is left empty.
SCREEN_COVER_SHOW = 20.0
VIEW_BEHIND = 2.6
VIEW_AHEAD = 4.2
SCREEN_COVER_TRIES = 20
# Where a timed look's cone reaches a bird while the cat waits on a switch: perched by the bin's
# near edge, a little past the switch's distance (the cone reaches birds from 0.2 before it to
# 0.4 past it). In a sweep section the sweeping cone reaches a bird between two switches.
BIRD_BESIDE_SWITCH = 0.1
BIRD_IN_SWEEP_HOP = 3.0
BIRD_CHANCE = 0.2
# A slippery patch just past a switch slides the cat that stops on the switch back onto it: its
# near edge meets the waiting cat (patches from 2.0 to 2.3 past the switch slide it, less far
# would slide it out from under the cover).
SLIP_PAST_SWITCH = 2.15
SLIP_CHANCE = 0.15
# Placements are written to one decimal, so two of them lie this much off their intended gap.
ROUNDING = 0.1

# From this level on (and on the whole Halloween track) every look leaves the player the same
# reaction time, which shrinks smoothly from level to level: the margin `verify-levels` reports,
# how late a cat may stop and still be hidden. The first levels keep their hand-tuned layouts.
LEVEL_STEADY_MARGIN = 5
MARGIN_EASY = 0.87  # seconds, at difficulty 0
MARGIN_HARD = 0.5   # seconds, at difficulty 1
# The character's authored run speed, in world units per second.
RUN_SPEED = 4.0
# How far past its placement a cover still hides a cat that stops there: a switch's zone ends 2
# units past it, an automatic cover's roof 0.7.
HIDES_UNTIL = {"switch": 2.0, "auto": 0.7}

LEVEL_FIRST_FEINT = 6
LEVEL_FIRST_AUTO_COVER = 5
LEVEL_FIRST_SWEEP = 12
SWEEP_EVERY = 3

# Hazard kinds by the level they appear from, so each new kind gets a level of its own.
HAZARDS_BY_LEVEL = [
    (3, OBSTACLE),
    (4, BIRD),
    (7, SLOW_ZONE),
    (9, FAST_ZONE),
    (10, MOVER),
    (13, SLIP),
    (16, SLIDE),
    (19, SPEED_ZONE),
]
LEVEL_FIRST_SCREEN_COVER = 14
LEVEL_FIRST_SCREEN_COVER_TO_END = 25
GIFT_EVERY = 4  # a gift box on levels 3, 7, 11, ...

# Halloween levels start at this point of the normal ramp and climb to its end.
HALLOWEEN_START_DIFFICULTY = 0.15
HALLOWEEN_LEVEL_FIRST_SWEEP = 10


def fmt(value):
    """A distance as it is written in a placement or scan string: at most one decimal."""
    text = f"{round(value, 1):.1f}"
    return text[:-2] if text.endswith(".0") else text


def lerp(a, b, t):
    return a + (b - a) * t


class LevelBuilder:
    """Lays out one level along the road: placements, scans and the length."""

    def __init__(self, rng, number, difficulty, unlocked_level, sweep, halloween):
        self.rng = rng
        self.number = number
        self.t = difficulty
        self.unlocked = unlocked_level  # the normal-track level whose features are in use
        self.sweep = sweep
        self.halloween = halloween
        self.placements = []  # (distance, id)
        self.scans = []       # [trigger, wind-up, duration]
        self.guarded = []     # (start, end) stretches kept clear of moving hazards
        self.cursor = FIRST_OBJECT_DISTANCE
        # A hazard kind shows up on the level it is introduced in, not just from then on. Birds and
        # slippery patches make their debut beside a look's switch, where they act.
        self.debuts = [kind for level, kind in HAZARDS_BY_LEVEL if level == unlocked_level and not halloween]
        self.debuts_by_switch = [kind for kind in self.debuts if kind in (BIRD, SLIP)]
        self.steady = halloween or number >= LEVEL_STEADY_MARGIN
        self.debuts = [kind for kind in self.debuts if kind not in self.debuts_by_switch]

    def margin(self):
        """The reaction time every look of a steady level leaves, in seconds."""
        return lerp(MARGIN_EASY, MARGIN_HARD, self.t)

    def looks(self):
        """How many timed looks (feints included) the level has before its end or its sweep. On
        the steady levels the count climbs with the difficulty and a level that ends in a sweep
        has one fewer, so the length climbs without a jump."""
        if not self.steady:
            return 1 + round(lerp(0.6, 4.0, self.t))
        count = 2 + round(lerp(0.0, 3.0, self.t))
        return max(1, count - 1) if self.sweep else count

    def place(self, distance, object_id):
        self.placements.append((round(distance, 1), object_id))

    def hazard_kinds(self):
        return [kind for level, kind in HAZARDS_BY_LEVEL if self.unlocked >= level]

    def filler(self, length):
        """Coins and hazards over [cursor, cursor + length), away from the guarded stretches."""
        start, end = self.cursor, self.cursor + length
        kinds = self.hazard_kinds()
        position = start + 1.0
        while position < end - 2.0:
            # The next look's cover follows right after this stretch.
            before_next_cover = position < end - HAZARD_CLEARANCE
            if self.debuts and before_next_cover and self.clear_of_guards(position):
                self.place(position, self.debuts.pop())
                position += 4.0
                continue
            roll = self.rng.random()
            if roll < 0.45:
                if position + 4.0 < end:
                    self.place(position, COIN)  # the level builder adds coins at +2 and +4
                    position += 6.0
                    continue
            elif kinds and roll < 0.45 + lerp(0.25, 0.5, self.t):
                kind = self.rng.choice(kinds)
                if kind not in MOVING_HAZARDS or (before_next_cover and self.clear_of_guards(position)):
                    self.place(position, kind)
                    position += 4.0
                    continue
            position += 2.0
        self.cursor = end

    def clear_of_guards(self, position):
        return all(position < a - HAZARD_CLEARANCE or position > b + HAZARD_CLEARANCE for a, b in self.guarded)

    def timed_look(self, feint=False):
        wind_up = round(lerp(3.0, 1.6, self.t) + self.rng.uniform(-0.2, 0.2), 1)
        duration = 0 if feint else round(lerp(1.5, 3.5, self.t) + self.rng.uniform(-0.3, 0.3), 1)
        trigger = round(self.cursor, 1)
        self.scans.append([trigger, wind_up, duration])
        if feint:
            self.cursor += 4.0
            return
        # The cover comes after the trigger, within what the slowest cat runs during the wind-up.
        reach = MIN_RUN_SPEED * (wind_up - REACTION_MARGIN)
        offset = min(round(reach - 0.2, 1), round(lerp(1.0, 3.0, self.t) + self.rng.uniform(0.0, 0.5), 1))
        cover = SWITCH
        if self.unlocked >= LEVEL_FIRST_AUTO_COVER and self.rng.random() < 0.3:
            cover = AUTO_COVER
        if self.steady:
            # The cat that sees the wind-up start has `margin` seconds to stop where it is hidden.
            hidden_until = HIDES_UNTIL["switch" if cover == SWITCH else "auto"]
            offset = min(round(reach - 0.2, 1), max(0.0, round(self.margin() * RUN_SPEED - hidden_until, 1)))
        self.place(trigger + offset, cover)
        if cover == SWITCH:
            self.beside_switch(trigger + offset)
        self.guarded.append((trigger - 1.0, trigger + offset + 1.0))
        self.cursor = trigger + offset + 3.0

    def beside_switch(self, switch_at):
        """A bird the look's cone reaches and a patch that slides the waiting cat, now and then."""
        kinds = self.hazard_kinds()
        for kind, offset, chance in ((BIRD, BIRD_BESIDE_SWITCH, BIRD_CHANCE), (SLIP, SLIP_PAST_SWITCH, SLIP_CHANCE)):
            if kind not in kinds:
                continue
            if kind in self.debuts_by_switch:
                self.debuts_by_switch.remove(kind)
            elif self.rng.random() >= chance:
                continue
            self.place(switch_at + offset, kind)

    def sweep_section(self):
        """The last scan: a continuous sweep, crossed from cover to cover during its pauses."""
        wind_up = round(lerp(2.6, 1.8, self.t), 1)
        trigger = round(self.cursor, 1)
        self.scans.append([trigger, wind_up, -1])
        spacing = round(min(MIN_RUN_SPEED * (SWEEP_PAUSE - REACTION_MARGIN), lerp(3.5, 4.5, self.t)), 1)
        count = 3 + round(2 * self.t)
        position = trigger + 1.5
        for _ in range(count):
            self.place(position, SWITCH)
            position += spacing
        if BIRD in self.hazard_kinds() and self.rng.random() < BIRD_CHANCE:
            self.place(trigger + 1.5 + BIRD_IN_SWEEP_HOP, BIRD)
        last = position - spacing
        self.guarded.append((trigger - 1.0, last + spacing))
        self.cursor = last + spacing - 0.5  # the finish is one dash past the last cover

    def build(self):
        if self.number == 1 and not self.halloween:
            return self.tutorial()
        for index in range(self.looks()):
            self.filler(self.rng.uniform(lerp(7.0, 5.0, self.t), lerp(12.0, 9.0, self.t)))
            feint = self.unlocked >= LEVEL_FIRST_FEINT and index > 0 and self.rng.random() < 0.25
            self.timed_look(feint)
        if self.unlocked >= GIFT_EVERY - 1 and (self.unlocked - (GIFT_EVERY - 1)) % GIFT_EVERY == 0:
            gift_at = self.rng.choice(self.scans)[0] - 2.0
            self.place(gift_at, GIFT)
        if self.sweep:
            self.filler(6.0)
            self.sweep_section()
            end = self.cursor
        else:
            self.filler(self.rng.uniform(6.0, 10.0))
            end = self.cursor + 2.0
        self.screen_covers(end)
        return self.record(end)

    def screen_covers(self, end):
        if self.unlocked >= LEVEL_FIRST_SCREEN_COVER and self.rng.random() < 0.4:
            for _ in range(SCREEN_COVER_TRIES):
                at = round(self.rng.uniform(FIRST_OBJECT_DISTANCE, max(FIRST_OBJECT_DISTANCE, end - 25.0)), 1)
                if not any(in_reveal(at, d) for d, _ in self.placements):
                    self.place(at, SCREEN_COVER_SHORT)
                    break
        elif self.unlocked >= LEVEL_FIRST_SCREEN_COVER_TO_END and self.rng.random() < 0.3:
            self.place(end * 0.6, SCREEN_COVER_TO_END)

    def tutorial(self):
        """One switch, then one timed look that the switch guards; a few coins after it."""
        switch_at = 12.0
        self.place(switch_at, SWITCH)
        self.scans.append([switch_at - 1.0, 2.5, 2.0])
        self.guarded.append((switch_at - 2.0, switch_at + 2.0))
        self.place(20.0, COIN)
        return self.record(32.0)

    def record(self, end):
        self.placements.sort(key=lambda p: p[0])
        return {
            "level": self.number,
            "object": [f"{fmt(d)}_{i}" for d, i in self.placements],
            "end": round(end, 1),
            "boss": ["_".join(fmt(v) for v in scan) for scan in self.scans],
        }


def parse_placement(text):
    distance, object_id = text.split("_")[:2]
    return float(distance), int(object_id)


def in_reveal(cover_at, distance):
    """Whether an object at `distance` is on screen when the 403 cover shown at `cover_at` leaves."""
    gone = cover_at + SCREEN_COVER_SHOW
    return gone - VIEW_BEHIND <= distance <= gone + VIEW_AHEAD


def check_level(record):
    """Raises ValueError when a bot that stops on covers could not beat the level."""
    name = f"level {record['level']}"
    placements = [parse_placement(p) for p in record["object"]]
    covers = [d for d, i in placements if i in COVERS]
    scans = [[float(v) for v in s.split("_")] for s in record["boss"]]
    end = record["end"]
    if not scans:
        raise ValueError(f"{name}: no look")
    if any(i == FINISH for _, i in placements):
        raise ValueError(f"{name}: the finish is placed by the level builder, not by a string")
    if any(d >= end for d, _ in placements):
        raise ValueError(f"{name}: a placement at or past the end {end}")
    for index, (trigger, wind_up, duration) in enumerate(scans):
        if index + 1 < len(scans) and scans[index + 1][0] <= trigger:
            raise ValueError(f"{name}: scan triggers must rise")
        if duration < 0 and index != len(scans) - 1:
            raise ValueError(f"{name}: a sweep ends the schedule, so it must be the last scan")
        if duration == 0:
            continue
        reach = MIN_RUN_SPEED * (wind_up - REACTION_MARGIN)
        if not any(trigger <= c <= trigger + reach for c in covers):
            raise ValueError(f"{name}: no cover within {reach:.1f} after the look at {trigger}")
        if duration > 0 and index + 1 < len(scans):
            nearest = min(c for c in covers if c >= trigger)
            if scans[index + 1][0] <= nearest:
                raise ValueError(f"{name}: the next look would trigger while the cat waits under the cover")
        if duration < 0:
            chain = sorted(c for c in covers if c >= trigger)
            hops = [b - a for a, b in zip(chain, chain[1:])] + [end - chain[-1]]
            longest = MIN_RUN_SPEED * (SWEEP_PAUSE - REACTION_MARGIN)
            if max(hops) > longest:
                raise ValueError(f"{name}: a sweep hop of {max(hops):.1f} is longer than one pause's run")
    switches = [d for d, i in placements if i == SWITCH]
    for distance, object_id in placements:
        if object_id not in MOVING_HAZARDS:
            continue
        # A patch just past a switch slides the cat back onto that switch; other covers keep clear.
        own = [s for s in switches if object_id == SLIP and abs(distance - s - SLIP_PAST_SWITCH) <= ROUNDING + 1e-6]
        if any(abs(distance - c) < HAZARD_CLEARANCE for c in covers if c not in own):
            raise ValueError(f"{name}: hazard {object_id} at {distance} too close to a cover")
    for cover_at in (d for d, i in placements if i == SCREEN_COVER_SHORT):
        popping = [d for d, i in placements if i != SCREEN_COVER_SHORT and in_reveal(cover_at, d)]
        if popping:
            raise ValueError(f"{name}: an object at {popping[0]} pops into view as the screen cover leaves")


def normal_levels(rng):
    levels = []
    for number in range(1, NORMAL_LEVELS + 1):
        t = (number - 1) / (NORMAL_LEVELS - 1)
        sweep = number >= LEVEL_FIRST_SWEEP and (number - LEVEL_FIRST_SWEEP) % SWEEP_EVERY == 0
        levels.append(LevelBuilder(rng, number, t, number, sweep, halloween=False).build())
    return levels


def halloween_levels(rng):
    levels = []
    for number in range(1, HALLOWEEN_LEVELS + 1):
        t = lerp(HALLOWEEN_START_DIFFICULTY, 1.0, (number - 1) / (HALLOWEEN_LEVELS - 1))
        unlocked = max(2, round(lerp(1, NORMAL_LEVELS, t)))
        sweep = number >= HALLOWEEN_LEVEL_FIRST_SWEEP and number % SWEEP_EVERY == 1
        levels.append(LevelBuilder(rng, number, t, unlocked, sweep, halloween=True).build())
    return levels


# --- collection items -------------------------------------------------------------------------
# id = type * 100 + n and name = cat_n / acc_n / boss_n, so ids and skin names read alike:
# 131 is cat_31, 223 is acc_23, 334 is boss_34.

PLAYER_SKIN, ENERMY_ACC, ENERMY_SKIN = 1, 2, 3
LEVEL, DAILY, SHOP, REMOVE_ADS, HLW_PACK, HLW_MISSION, XMAS, XMAS_FREE, XMAS_EVENT = range(1, 10)
PREFIX = {PLAYER_SKIN: "cat", ENERMY_ACC: "acc", ENERMY_SKIN: "boss"}

# (type, n, unlock type, count, display name), in table order. Daily-login items are listed in
# ascending count across the whole table: the daily reward popup pairs its rows with them in order.
ITEMS = [
    (PLAYER_SKIN, 1, LEVEL, 0, "Tabby"),
    (PLAYER_SKIN, 2, LEVEL, 3, "Ginger"),
    (PLAYER_SKIN, 3, LEVEL, 8, "Tuxedo"),
    (PLAYER_SKIN, 4, LEVEL, 14, "Siamese"),
    (PLAYER_SKIN, 5, LEVEL, 20, "Calico"),
    (PLAYER_SKIN, 6, LEVEL, 27, "Snow Leopard"),
    (PLAYER_SKIN, 7, DAILY, 1, "Sleepy"),
    (PLAYER_SKIN, 8, DAILY, 2, "Ninja"),
    (PLAYER_SKIN, 9, DAILY, 3, "Astronaut"),
    (PLAYER_SKIN, 10, SHOP, 0, "Pirate"),
    (PLAYER_SKIN, 11, SHOP, 0, "Detective"),
    (PLAYER_SKIN, 12, SHOP, 0, "Chef"),
    (PLAYER_SKIN, 13, SHOP, 0, "Robot"),
    (PLAYER_SKIN, 14, SHOP, 0, "Mermaid"),
    (PLAYER_SKIN, 15, REMOVE_ADS, 0, "Golden"),
    (PLAYER_SKIN, 16, REMOVE_ADS, 0, "Diamond"),
    (PLAYER_SKIN, 17, HLW_MISSION, 0, "Black Cat"),
    (PLAYER_SKIN, 18, XMAS_EVENT, 0, "Gingerbread"),
    (PLAYER_SKIN, 31, HLW_PACK, 0, "Pumpkin Cat"),
    (PLAYER_SKIN, 70, XMAS_FREE, 0, "Elf Cat"),
    (PLAYER_SKIN, 71, XMAS, 0, "Santa Cat"),
    (ENERMY_ACC, 1, LEVEL, 5, "Top Hat"),
    (ENERMY_ACC, 2, LEVEL, 11, "Sunglasses"),
    (ENERMY_ACC, 3, LEVEL, 17, "Bow Tie"),
    (ENERMY_ACC, 4, DAILY, 4, "Flower"),
    (ENERMY_ACC, 5, DAILY, 5, "Headphones"),
    (ENERMY_ACC, 6, SHOP, 0, "Crown"),
    (ENERMY_ACC, 7, SHOP, 0, "Monocle"),
    (ENERMY_ACC, 8, SHOP, 0, "Scarf"),
    (ENERMY_ACC, 9, REMOVE_ADS, 0, "Gold Chain"),
    (ENERMY_ACC, 10, HLW_MISSION, 0, "Bat Wings"),
    (ENERMY_ACC, 11, XMAS_EVENT, 0, "Antlers"),
    (ENERMY_ACC, 23, HLW_PACK, 0, "Witch Hat"),
    (ENERMY_ACC, 52, XMAS, 0, "Santa Hat"),
    (ENERMY_SKIN, 1, LEVEL, 0, "Watchdog"),
    (ENERMY_SKIN, 2, LEVEL, 24, "Bulldog"),
    (ENERMY_SKIN, 3, LEVEL, 32, "Poodle"),
    (ENERMY_SKIN, 4, DAILY, 6, "Husky"),
    (ENERMY_SKIN, 5, DAILY, 7, "Dalmatian"),
    (ENERMY_SKIN, 6, SHOP, 0, "Wolf"),
    (ENERMY_SKIN, 7, SHOP, 0, "Fox"),
    (ENERMY_SKIN, 8, REMOVE_ADS, 0, "Lion"),
    (ENERMY_SKIN, 9, HLW_MISSION, 0, "Werewolf"),
    (ENERMY_SKIN, 10, XMAS_EVENT, 0, "Reindeer"),
    (ENERMY_SKIN, 34, HLW_PACK, 0, "Vampire"),
    (ENERMY_SKIN, 67, XMAS_FREE, 0, "Snowman"),
    (ENERMY_SKIN, 68, XMAS, 0, "Yeti"),
]


def item_id(kind, n):
    return kind * 100 + n


def item_table():
    return [
        {"id": item_id(kind, n), "name": f"{PREFIX[kind]}_{n}", "type": kind, "unlocktype": unlock,
         "count": count, "displayname": display}
        for kind, n, unlock, count, display in ITEMS
    ]


def shop_table(items):
    shop_items = sum(1 for item in items if item["unlocktype"] == SHOP)
    # One row per value the draw count can take: one more than there are store items.
    return [{"price": 250 + 150 * row, "ad": 50 + 10 * row} for row in range(shop_items + 1)]


def win_reward_table(rows, base, step):
    return [{"level": row + 1, "gold": base + step * row} for row in range(rows)]


# Missions: each counted type at difficulties 1, 2 and 3. WatchAds and CompleteAllEvent are left
# out: nothing advances them.
LEVEL_COMPLETED, DETECT_BY_ENEMY, USE_COIN, BUY_SHOP_COUNT, COLLECTION_COIN = 0, 1, 3, 4, 5
# "{s}" is the plural ending, left out for a count of one.
MISSIONS = [
    (LEVEL_COMPLETED, "Win {} level{s}", (3, 8, 15)),
    (DETECT_BY_ENEMY, "Get spotted {} time{s}", (3, 8, 15)),
    (USE_COIN, "Spend {} gold in the store", (300, 1000, 2500)),
    (BUY_SHOP_COUNT, "Get {} item{s} from the store", (1, 3, 5)),
    (COLLECTION_COIN, "Collect {} gold", (200, 600, 1500)),
]
MISSION_REWARDS = (100, 250, 500)


def mission_table():
    rows = []
    for kind, detail, targets in MISSIONS:
        for diff, (target, reward) in enumerate(zip(targets, MISSION_REWARDS), start=1):
            rows.append({"id": len(rows) + 1, "diff": diff, "detail": detail.format(target, s="" if target == 1 else "s"), "value": target,
                         "type": kind, "reward": reward})
    return rows


COIN_REWARD, ITEM_REWARD = 0, 1
HLW_LEVEL_COMPLETED, HLW_BUY_PACK, HLW_COMPLETE_ALL = 0, 2, 3
XMAS_LEVEL_COMPLETED, XMAS_FREE_PACK, XMAS_BUY_PACK, XMAS_COMPLETE_ALL = 0, 2, 3, 4


def track(steps, complete_all_type, complete_all_reward):
    """A seasonal track: its steps, then the complete-all record last (ids from 1; 0 is reserved)."""
    rows = [{"id": i + 1, "detail": detail, "value": value, "type": kind, "rewardtype": reward_type,
             "reward": reward} for i, (detail, value, kind, reward_type, reward) in enumerate(steps)]
    rows.append({"id": len(rows) + 1, "detail": "Complete every step", "value": len(steps),
                 "type": complete_all_type, "rewardtype": ITEM_REWARD, "reward": complete_all_reward})
    return rows


def halloween_track():
    return track([
        ("Win 3 Halloween levels", 3, HLW_LEVEL_COMPLETED, COIN_REWARD, 150),
        ("Win 10 Halloween levels", 10, HLW_LEVEL_COMPLETED, ITEM_REWARD, item_id(PLAYER_SKIN, 17)),
        ("Get the Halloween pack", 1, HLW_BUY_PACK, COIN_REWARD, 300),
        ("Win 25 Halloween levels", 25, HLW_LEVEL_COMPLETED, ITEM_REWARD, item_id(ENERMY_ACC, 10)),
        ("Win 40 Halloween levels", 40, HLW_LEVEL_COMPLETED, COIN_REWARD, 800),
    ], HLW_COMPLETE_ALL, item_id(ENERMY_SKIN, 9))


def christmas_track():
    return track([
        ("Win 5 levels", 5, XMAS_LEVEL_COMPLETED, COIN_REWARD, 150),
        ("Claim the free Christmas pack", 1, XMAS_FREE_PACK, ITEM_REWARD, item_id(PLAYER_SKIN, 18)),
        ("Win 15 levels", 15, XMAS_LEVEL_COMPLETED, COIN_REWARD, 400),
        ("Get the Christmas pack", 1, XMAS_BUY_PACK, ITEM_REWARD, item_id(ENERMY_ACC, 11)),
        ("Win 30 levels", 30, XMAS_LEVEL_COMPLETED, COIN_REWARD, 800),
    ], XMAS_COMPLETE_ALL, item_id(ENERMY_SKIN, 10))


def dump_table(rows):
    """One record per line: small diffs when the generator changes."""
    lines = [json.dumps(row, ensure_ascii=False, separators=(", ", ": ")) for row in rows]
    return "[\n" + ",\n".join("  " + line for line in lines) + "\n]\n"


def tables(seed):
    rng = random.Random(seed)
    items = item_table()
    normal = normal_levels(rng)
    halloween = halloween_levels(rng)
    for level in normal + halloween:
        check_level(level)
    for debut, kind in HAZARDS_BY_LEVEL:
        if not any(parse_placement(p)[1] == kind for p in normal[debut - 1]["object"]):
            raise ValueError(f"level {debut}: its new road object {kind} is not placed")
    return {
        "LevelData": normal,
        "HalloweenLevelData": halloween,
        "ItemData": items,
        "ShopData": shop_table(items),
        "WinRewardData": win_reward_table(NORMAL_LEVELS, 40, 5),
        "HalloweenWinRewardData": win_reward_table(HALLOWEEN_LEVELS, 60, 5),
        "EventData": mission_table(),
        "HalloweenEventData": halloween_track(),
        "ChristmasEventData": christmas_track(),
    }


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--seed", type=int, default=DEFAULT_SEED)
    parser.add_argument("--out", default=os.path.join(ROOT, "content", "tables"))
    parser.add_argument("--check", action="store_true",
                        help="write nothing; exit 1 if the committed tables differ from the generated ones")
    args = parser.parse_args()
    try:
        generated = {name: dump_table(rows) for name, rows in tables(args.seed).items()}
    except ValueError as fault:
        print(f"levelgen: {fault}", file=sys.stderr)
        return 1
    stale = []
    for name, text in generated.items():
        path = os.path.join(args.out, name + ".json")
        if args.check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(name)
            except OSError:
                stale.append(name)
        else:
            os.makedirs(args.out, exist_ok=True)
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    if stale:
        print("levelgen: out of date: " + ", ".join(stale), file=sys.stderr)
        return 1
    print(f"levelgen: {len(generated)} tables {'match' if args.check else 'written'} (seed {args.seed})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
