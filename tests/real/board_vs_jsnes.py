#!/usr/bin/env python3
"""Runs NES files on NES TRACE's board and in jsnes, buttons pressed the
same way (record.js's `play`, which the board presses too), and prints
where the two runs part.

    board_vs_jsnes.py BOARD_STARTS ROM... [--frames N] [--jobs J]

BOARD_STARTS is the build's board_starts tool. Needs node and jsnes
(NODE_PATH). jsnes runs are kept in $BOARD_VS_JSNES_CACHE
(/tmp/board_vs_jsnes by default) under the file's SHA-1 and the frames.
Per file: the instruction starts (PRG offsets) jsnes executed that the
board never did and the other way round, and the first of the former:
the jsnes frame it first ran in, its CPU address and PRG offset. Files
that jsnes cannot run, or where it runs astray (BRKs through zero-filled
banks), are left out and said.
"""
import argparse
import hashlib
import os
import struct
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
CACHE = os.environ.get("BOARD_VS_JSNES_CACHE", "/tmp/board_vs_jsnes")
# BRKs jsnes runs before its run counts as astray.
MOST_BRKS = 16


def jsnes_run(rom_path, rom, frames):
    """(seen, first) bytes of record.js, or None where jsnes went astray."""
    os.makedirs(CACHE, exist_ok=True)
    key = os.path.join(CACHE, "%s.%d" % (hashlib.sha1(rom).hexdigest()[:16], frames))
    if os.path.exists(key + ".astray"):
        return None
    if not os.path.exists(key + ".first"):
        result = subprocess.run(
            ["node", os.path.join(HERE, "record.js"), rom_path, str(frames),
             key + ".seen", "play", "--first-frames", key + ".tmp"],
            stderr=subprocess.DEVNULL, timeout=900)
        if result.returncode != 0:
            open(key + ".astray", "wb").close()
            return None
        os.replace(key + ".tmp", key + ".first")
    return open(key + ".seen", "rb").read(), open(key + ".first", "rb").read()


def board_starts(tool, rom_path, frames):
    result = subprocess.run([tool, rom_path, str(frames)], capture_output=True,
                            text=True, timeout=900)
    if result.returncode != 0:
        return None
    lines = result.stdout.split()
    return set(int(line, 16) for line in lines[2:])


def prg_of(rom):
    first = 16 + (512 if rom[6] & 4 else 0)
    return rom[first:first + rom[4] * 0x4000]


def compare(tool, rom_path, frames):
    rom = open(rom_path, "rb").read()
    name = os.path.basename(rom_path)
    ours = board_starts(tool, rom_path, frames)
    if ours is None:
        return name, "board cannot run it"
    run = jsnes_run(rom_path, rom, frames)
    if run is None:
        return name, "jsnes cannot run it"
    seen, first = run
    prg = prg_of(rom)
    theirs = set(i for i in range(len(seen)) if seen[i] & 4)
    brks = sum(1 for i in theirs if i < len(prg) and prg[i] == 0)
    if brks > MOST_BRKS:
        return name, "jsnes runs astray (%d BRKs)" % brks
    missed = theirs - ours
    extra = ours - theirs
    result = {"jsnes": len(theirs), "board": len(ours), "missed": len(missed),
              "extra": len(extra), "first": None}
    if missed:
        at = min(missed, key=lambda i: struct.unpack_from("<H", first, i * 4)[0])
        frame, address = struct.unpack_from("<HH", first, at * 4)
        result["first"] = (frame, address, at)
    return name, result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("tool")
    parser.add_argument("roms", nargs="+")
    parser.add_argument("--frames", type=int, default=1200)
    parser.add_argument("--jobs", type=int, default=2)
    arguments = parser.parse_args()
    with ThreadPoolExecutor(arguments.jobs) as pool:
        results = list(pool.map(lambda r: compare(arguments.tool, r, arguments.frames),
                                arguments.roms))
    parted = compared = missed = extra = 0
    for name, result in results:
        if isinstance(result, str):
            print("%-60s %s" % (name[:60], result))
            continue
        compared += 1
        missed += result["missed"]
        extra += result["extra"]
        where = ""
        if result["first"]:
            parted += 1
            frame, address, offset = result["first"]
            where = "parts at frame %d, $%04X (PRG %X)" % (frame, address, offset)
        print("%-60s jsnes %6d board %6d  missed %6d  extra %5d  %s" % (
            name[:60], result["jsnes"], result["board"], result["missed"],
            result["extra"], where))
    print("compared %d files, %d part; starts only jsnes ran %d, only the board %d"
          % (compared, parted, missed, extra))


if __name__ == "__main__":
    sys.exit(main())
