"""Damaged and lost records of updates, alone and two at a time, in every state that a kill can leave."""

import concurrent.futures
import hashlib
import json
import os
import random
import shutil
import signal
from pathlib import Path

from harness import BUILD, NO_DRAWING, PLAYER, preloading, write_files, zipped
from updates import UpdateTest

import manifests

JOURNAL, LEDGER, UNPACKED = ".update/journal.json", ".update/ledger.json", ".update/unpacked.json"
CANARY = "canary"
# What scripts wrote: a saved game, a saved slot, and a file among those of updates.
OWN_FILES = {"saved.db": b"rows\0", "saves/slot.txt": b"slot", "maps/mine.txt": b"mine"}
PARALLEL = min(4, os.cpu_count() or 1)
# Starts take time, so a run meets a sample of the cases, which changes from run to run: over the runs every damage meets
# every state, alone and with each other loss. A damage meets a state when the sum of their places and SEED is a
# multiple of SHARE, and the companion it meets there is the one at that sum divided by SHARE. KESTAR_RECORDS_SEED
# repeats a run, and KESTAR_RECORDS_SHARE=1 meets every damage in every state.
SEED = int(os.environ.get("KESTAR_RECORDS_SEED", random.randrange(1 << 16)))
SHARE = int(os.environ.get("KESTAR_RECORDS_SHARE", 2))
LAST = "script 1.0.3: 1.0.3 1.0.3 - -"
# 1.0.2 and 1.0.3 change it alike from what 1.0.1 has, so that a start that leaves 1.0.1's in 1.0.2 shows in the end.
KEPT, KEPT_TEXT = "maps/kept.txt", "two"


def edit_json(name, change, empty):
    def damage(case):
        path = case / "writable" / name
        try:
            record = json.loads(path.read_text())
        except (OSError, ValueError):
            record = empty
        change(record, case)
        write_files(case / "writable", {name: json.dumps(record)})
    return damage


def text(name, content):
    return lambda case: write_files(case / "writable", {name: content})


def lost(name):
    return lambda case: (case / "writable" / name).unlink(missing_ok=True)


def journal_moving(source, target):
    return edit_json(JOURNAL, lambda journal, case: journal["moves"].insert(0, [source(case), target]),
                     {"removals": [], "moves": []})


def journal_removing(path):
    return edit_json(JOURNAL, lambda journal, case: journal["removals"].insert(0, path(case)),
                     {"removals": [], "moves": []})


def content_of(path):
    described = manifests.describe(path)
    return [described["size"], described["sha256"]]


def ledger_naming(path, content=lambda case: content_of(case / f"{CANARY}.txt")):
    """With the content of the file named, as only a forger would know it, for those beyond the folder."""
    def change(ledger, case):
        if isinstance(ledger, list):
            ledger.append(path(case))
        else:
            ledger[path(case)] = [content(case)]
    return edit_json(LEDGER, change, {})


def ledger_listing_only(*paths):
    """As an older updater wrote the ledger: names without what the files held."""
    def damage(case):
        try:
            names = list(json.loads((case / "writable" / LEDGER).read_text()))
        except (OSError, ValueError):
            names = []
        write_files(case / "writable", {LEDGER: json.dumps(names + list(paths))})
    return damage


def manifest_listing_own_files(manifest, case):
    manifest.setdefault("files", {}).update(
        {name: manifests.describe(case / "writable" / name) for name in ["saved.db", "saves/slot.txt"]})


def a_staged_file(case):
    staging = case / "writable/.update/staging"
    return next((f".update/staging/{path.name}" for path in sorted(staging.glob("*"))), ".update/staging/" + "0" * 64)


def staged_file(change):
    """Changes the first staged file, as a lost write or a failing disk would, where there is one."""
    def damage(case):
        path = case / "writable" / a_staged_file(case)
        if path.is_file():
            change(path)
    return damage


def canary_beside(case):
    return str(case / f"{CANARY}.txt")


def outside(path):
    return lambda case: path


def manifest_naming_outside(manifest, case):
    entry = manifests.describe(case / f"{CANARY}.txt")
    manifest.setdefault("files", {}).update({path: entry for path in ["../canary.txt", canary_beside(case),
                                                                      "link/canary.txt"]})


# Each record and the ways it is damaged.
DAMAGES = {
    "journal": {
        "unreadable": text(JOURNAL, "{"), "a list": text(JOURNAL, "[]"), "a huge number": text(JOURNAL, "1e999999"),
        "of wrong types": text(JOURNAL, '{"removals": 5, "moves": "x"}'),
        "without moves": text(JOURNAL, '{"removals": [], "moves": []}'),
        "moving in from beside": journal_moving(outside("../canary.txt"), "maps/stolen.txt"),
        "moving in from a full path": journal_moving(canary_beside, "maps/stolen.txt"),
        "moving the database out": journal_moving(outside("saved.db"), "../saved-moved.db"),
        "moving a save through a link": journal_moving(outside("saves/slot.txt"), "link/slot-moved.txt"),
        "moving saves into a game folder": journal_moving(outside("saves"), "bin/saves"),
        "moving onto a folder of files": journal_moving(outside("maps/old.txt"), "maps"),
        "moving from NUL": journal_moving(outside("\0"), "maps/x"),
        "moving from a newline": journal_moving(outside("maps/old.txt\n"), "maps/y"),
        "moving a staged file over the database": journal_moving(a_staged_file, "saved.db"),
        "removing the database": journal_removing(outside("saved.db")),
        "removing a save": journal_removing(outside("saves/slot.txt")),
        "removing beside": journal_removing(outside("../canary.txt")),
        "removing a full path": journal_removing(canary_beside),
        "removing through a link": journal_removing(outside("link/canary.txt")),
        "removing a name too long": journal_removing(outside("maps/" + "x" * 300)),
    },
    "ledger": {
        "unreadable": text(LEDGER, "{"), "of wrong types": text(LEDGER, '["maps/old.txt", 5]'),
        "naming beside": ledger_naming(outside("../canary.txt")), "naming a full path": ledger_naming(canary_beside),
        "naming through a link": ledger_naming(outside("link/canary.txt")),
        "naming out through a folder": ledger_naming(outside("maps/../../canary.txt")),
        "naming NUL": ledger_naming(outside("maps/\0")), "naming a newline": ledger_naming(outside("maps/old.txt\n")),
        "naming a name too long": ledger_naming(outside("maps/" + "x" * 300)),
        "naming the database with another content": ledger_naming(outside("saved.db"), lambda case: [5, "0" * 64]),
        "naming a save, as an older updater": ledger_listing_only("saved.db", "saves/slot.txt", "maps/mine.txt"),
    },
    "archive record": {
        "unreadable": text(UNPACKED, "{"), "a list": text(UNPACKED, "[]"),
        "of wrong types": text(UNPACKED, '{"maps/all.zip": 5}'),
        "naming no files": text(UNPACKED, '{"maps/all.zip": []}'),
        "naming beside": text(UNPACKED, '{"maps/all.zip": ["maps/../../canary.txt"]}'),
        "naming through a link": text(UNPACKED, '{"maps/all.zip": ["link/canary.txt"]}'),
        "naming the database": text(UNPACKED, '{"x.zip": ["saved.db", "saves/slot.txt"]}'),
        "naming a file that scripts wrote": text(UNPACKED, '{"maps/all.zip": ["maps/new.txt", "maps/mine.txt"]}'),
    },
    "manifest": {
        "unreadable": text(manifests.PROJECT, "{"), "of a wrong type": text(manifests.PROJECT, '{"version": 7}'),
        "naming files beyond the folder": edit_json(manifests.PROJECT, manifest_naming_outside, {}),
        "listing the database and a save as they are": edit_json(manifests.PROJECT, manifest_listing_own_files, {}),
        "naming the database as an archive's": edit_json(manifests.PROJECT, lambda manifest, case: manifest.update(
            {"unpacked": {**manifest.get("unpacked", {}), "x.zip": ["saved.db", "saves/slot.txt"]}}), {}),
    },
    "staged file": {
        "cut short": staged_file(lambda path: path.write_bytes(path.read_bytes()[:len(path.read_bytes()) // 2])),
        "with a bit flipped": staged_file(lambda path: path.write_bytes(
            bytes([path.read_bytes()[0] ^ 1]) + path.read_bytes()[1:] if path.stat().st_size else b"x")),
        "lost": staged_file(lambda path: path.unlink()),
        "lost where the next version keeps it": lost(".update/staging/" + hashlib.sha256(
            f"{hashlib.sha256(KEPT_TEXT.encode()).hexdigest()}\n{KEPT}".encode()).hexdigest()),
    },
}
for record, name in [("journal", JOURNAL), ("ledger", LEDGER), ("archive record", UNPACKED),
                     ("manifest", manifests.PROJECT)]:
    DAMAGES[record]["lost"] = lost(name)
LOSSES = {record: damages["lost"] for record, damages in DAMAGES.items()}
# Each file that an update wrote is named by the ledger and by the manifest: losing both is the documented limit.
LIMITS = [{"ledger", "manifest"}]


def snapshot(folder, skip):
    """Every file and link in the folder, byte for byte, but those under the names in `skip` at its top, and the copy of
    the ledger in the manifest, which tells what each file held in earlier versions too."""
    found = {}
    for root, folders, files in os.walk(folder):
        if root == str(folder):
            folders[:] = [name for name in folders if name not in skip]
        for name in files + [name for name in folders if os.path.islink(os.path.join(root, name))]:
            path = os.path.join(root, name)
            found[os.path.relpath(path, folder)] = (
                "-> " + os.readlink(path) if os.path.islink(path) else Path(path).read_bytes())
    if manifests.PROJECT in found:
        manifest = json.loads(found[manifests.PROJECT])
        manifest.pop("ledger", None)
        found[manifests.PROJECT] = manifest
    return found


class Records(UpdateTest):
    """1.0.1 is installed and 1.0.2, which unpacks an archive, is on the way; 1.0.3, which has neither, is served."""

    def setUp(self):
        super().setUp()
        self.server.listen()
        self.publish("1.0.1", {"maps/old.txt": "old", KEPT: "one"})
        self.base = self.folder / "1.0.1"
        write_files(self.base, {f"{CANARY}.txt": CANARY, f"outside/{CANARY}.txt": CANARY})
        self.assertEqual(self.play_case(self.base)[:2], (0, ["script 1.0.1: 1.0.1 1.0.1 old -"]))
        write_files(self.base / "writable", OWN_FILES)
        (self.base / "writable/link").symlink_to("../outside", target_is_directory=True)
        self.publish("1.0.2", {"maps/old.txt": "old", "maps/all.zip": zipped({"new.txt": "new"}), KEPT: KEPT_TEXT})

    def start_case(self, case, **environment):
        return self.start(PLAYER, "--package", self.package, "--writable", case / "writable", "--headless",
                          "--fixed-step", **NO_DRAWING, **environment)

    def copy_case(self, state, name):
        case = self.folder / "cases" / name
        shutil.copytree(state, case, symlinks=True)
        return case

    def states(self):
        """Where the update to 1.0.2 stands after a kill at each step, and where it stands after none."""
        killed = {}

        def kill_at(step):
            case = self.copy_case(self.base, f"killed at {step}")
            player = self.start_case(case, **preloading(BUILD / "libkestar_file_faults.so"), KILL_AT=str(step))
            return case, player.wait() == -signal.SIGKILL

        with concurrent.futures.ThreadPoolExecutor(PARALLEL) as pool:
            for first in range(1, 1000, PARALLEL):
                outcomes = list(pool.map(kill_at, range(first, first + PARALLEL)))
                killed.update((case.name, case) for case, was_killed in outcomes if was_killed)
                if not all(was_killed for _, was_killed in outcomes):
                    break
        finished = next(case for case, was_killed in outcomes if not was_killed)
        self.assertEqual(json.loads((finished / "writable" / manifests.PROJECT).read_text())["version"], "1.0.2")
        return {"1.0.1 installed": self.base, **killed, "1.0.2 installed": finished}

    def play_case(self, case):
        """How the start ends, what it printed, the writable folder and all beside it."""
        player = self.start_case(case)
        try:
            status = player.wait(60)
        except AssertionError:
            player.kill()
            status = "still running"
        writable, beside = snapshot(case / "writable", {".update"}), snapshot(case, {"writable"})
        return status, player.printed, player.log, writable, beside

    def play_all(self, cases):
        with concurrent.futures.ThreadPoolExecutor(PARALLEL) as pool:
            return list(pool.map(lambda named: self.play_case(named[1]), cases))

    def test_every_start_after_a_damaged_record_plays_one_whole_version_and_keeps_all_else(self):
        states = self.states()
        self.publish("1.0.3", {KEPT: KEPT_TEXT})
        reference = self.copy_case(self.base, "reference")
        shutil.rmtree(reference / "writable")
        write_files(reference / "writable", OWN_FILES)
        (reference / "writable/link").symlink_to("../outside", target_is_directory=True)
        expected = self.play_case(reference)
        self.assertEqual(expected[:2], (0, [LAST]), expected[2])

        cases = []
        damages = [(record, name, damage) for record, ways in DAMAGES.items() for name, damage in ways.items()]
        for number, (state_name, state) in enumerate(states.items()):
            for index, (record, name, damage) in enumerate(damages):
                place = number + index + SEED
                if place % SHARE:
                    continue
                companions = [None] + [other for other in LOSSES if other != record and {record, other} not in LIMITS]
                companion = companions[place // SHARE % len(companions)]
                case = self.copy_case(state, f"{len(cases)}")
                damage(case)
                if companion:
                    LOSSES[companion](case)
                cases.append((f"seed {SEED}: {state_name}, {record} {name}" +
                              (f", {companion} lost" if companion else ""), case))

        for (description, _), (status, printed, log, files, beside) in zip(cases, self.play_all(cases)):
            with self.subTest(description):
                self.assertEqual((status, printed), (0, [LAST]), log)
                self.assertEqual(files, expected[3], log)
                self.assertEqual(beside, expected[4], log)
        self.assertGreater(len(states), 8)

    def test_an_archive_that_stays_keeps_its_files_when_its_record_is_damaged(self):
        """Also where the manifest does not name them, as an older updater wrote it: then the archive is fetched again."""
        installed = self.copy_case(self.base, "1.0.2 installed")
        self.assertEqual(self.play_case(installed)[:2], (0, ["script 1.0.2: 1.0.2 1.0.2 old new"]))
        self.publish("1.0.4", {"maps/all.zip": zipped({"new.txt": "new"})})
        cases = []
        for name, damage in DAMAGES["archive record"].items():
            for listed in (True, False):
                case = self.copy_case(installed, f"{name}, {listed}")
                damage(case)
                if not listed:
                    edit_json(manifests.PROJECT, lambda manifest, case: manifest.pop("unpacked"), {})(case)
                cases.append((f"{name}" + ("" if listed else ", the manifest naming none"), case))
        for (name, _), (status, printed, log, *_) in zip(cases, self.play_all(cases)):
            with self.subTest(name):
                self.assertEqual((status, printed), (0, ["script 1.0.4: 1.0.4 1.0.4 - new"]), log)
