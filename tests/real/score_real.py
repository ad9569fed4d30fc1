#!/usr/bin/env python3
"""Scores NES TRACE on whole cartridges against what they really run.

    score_real.py QUARNEL TRUTH_DIR ROM... [--check] [--record]

The truth of each ROM is a run in jsnes (record.js: 600 frames, per PRG
byte executed / read as data / instruction start), kept in TRUTH_DIR under
the ROM's name and SHA-1 so that the suite needs no emulator; --record
makes the missing ones (needs node and `npm install jsnes@1`). A program
that runs into an opcode jsnes cannot execute has no truth and is left out. Each ROM is
listed with NES TRACE LABEL COMMENT ADDRESS CA65, without a log and with
an FCEUX log written from the truth. Printed per ROM and in all: executed
bytes listed as code, data-only bytes listed as code, executed instruction
starts listed as starts, and whether the listing rebuilds the file. With
--check the run fails below 99 % recall, above 0.01 % data error, below
100 % / above 0 with the log, or when a file does not rebuild.
"""
import hashlib
import os
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "corpus"))
from score import quarnel_items, rebuild  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
FRAMES = 600
# More keywords for every listing (QUARNEL_EXTRA="FRAMES 4B0").
EXTRA = os.environ.get("QUARNEL_EXTRA", "").split()


def truth_path(truth_dir, rom_path, rom):
    name = os.path.splitext(os.path.basename(rom_path))[0]
    return os.path.join(truth_dir, "%s.%s.truth" % (name, hashlib.sha1(rom).hexdigest()[:12]))


def truth_of(truth_dir, rom_path, rom, record):
    """The recorded run, or None where the program went astray in jsnes
    (an empty .astray file records that)."""
    path = truth_path(truth_dir, rom_path, rom)
    astray = path[:-len(".truth")] + ".astray"
    if os.path.exists(astray):
        return None
    if not os.path.exists(path):
        if not record:
            sys.exit("no recorded run of %s (%s); run score_real.py with --record" % (rom_path, path))
        result = subprocess.run(["node", os.path.join(HERE, "record.js"), rom_path, str(FRAMES), path])
        if result.returncode == 3:
            open(astray, "wb").close()
            return None
        result.check_returncode()
    return open(path, "rb").read()


def listed_code(quarnel, rom, work, log_bytes):
    """Per PRG byte: code or not, instruction starts, the listing."""
    rom_path = os.path.join(work, "r.nes")
    with open(rom_path, "wb") as f:
        f.write(rom)
    arguments = [quarnel, "ROM", rom_path, "NES", "TRACE", "LABEL", "COMMENT", "ADDRESS", "CA65",
                 "OUT", os.path.join(work, "r.s")] + EXTRA
    if log_bytes is not None:
        with open(os.path.join(work, "r.cdl"), "wb") as f:
            f.write(log_bytes)
        arguments += ["CDL", os.path.join(work, "r.cdl")]
    subprocess.run(arguments, check=True, capture_output=True)
    listing = open(os.path.join(work, "r.s"), "rb").read()
    prg = 0x4000 * rom[4]
    code, starts = bytearray(prg), bytearray(prg)
    first = 16 + (512 if rom[6] & 4 else 0)
    for offset, length, kind in quarnel_items(listing, len(rom)):
        if kind != "code" or not first <= offset < first + prg:
            continue
        starts[offset - first] = 1
        for i in range(offset - first, min(offset - first + length, prg)):
            code[i] = 1
    return code, starts, listing


def measure(truth, code, starts):
    executed = [i for i, b in enumerate(truth) if b & 1]
    data_only = [i for i, b in enumerate(truth) if b & 2 and not b & 1]
    begun = [i for i, b in enumerate(truth) if b & 4]
    return (sum(code[i] for i in executed), len(executed),
            sum(code[i] for i in data_only), len(data_only),
            sum(starts[i] for i in begun), len(begun))


def percent(part, whole):
    return 100.0 * part / whole if whole else 100.0


def main():
    arguments = [a for a in sys.argv[1:] if not a.startswith("--")]
    check, record = "--check" in sys.argv, "--record" in sys.argv
    quarnel, truth_dir, roms = arguments[0], arguments[1], arguments[2:]
    totals = {"plain": [0] * 6, "log": [0] * 6}
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for rom_path in roms:
            rom = open(rom_path, "rb").read()
            truth = truth_of(truth_dir, rom_path, rom, record)
            if truth is None:
                print("%-22s left out: its run went astray in jsnes" % os.path.basename(rom_path))
                continue
            chr_size = 0x2000 * rom[5]
            fceux = bytes(b & 3 for b in truth) + bytes(chr_size)
            for mode, log in (("plain", None), ("log", fceux)):
                code, starts, listing = listed_code(quarnel, rom, work, log)
                figures = measure(truth, code, starts)
                totals[mode] = [a + b for a, b in zip(totals[mode], figures)]
                rebuilt = rebuild(listing, work)
                body = rom[16 + (512 if rom[6] & 4 else 0):]
                same = rebuilt is not None and rebuilt[16:] == rom[16:] if rebuilt else False
                del body
                print("%-22s %-5s code %6.2f %% (%d/%d)  data as code %.3f %% (%d/%d)  "
                      "starts %6.2f %%  rebuilds %s" % (
                          os.path.basename(rom_path), mode, percent(figures[0], figures[1]),
                          figures[0], figures[1], 100 - percent(figures[3] - figures[2], figures[3]),
                          figures[2], figures[3], percent(figures[4], figures[5]),
                          "yes" if same else "NO"))
                if not same:
                    failures.append("%s (%s) does not rebuild" % (rom_path, mode))
    for mode, floor_code, ceiling_data in (("plain", 99.0, 0.01), ("log", 100.0, 0.0)):
        t = totals[mode]
        recall, error = percent(t[0], t[1]), 100 - percent(t[3] - t[2], t[3])
        print("all %-5s executed bytes as code %.2f %%, data-only bytes as code %.3f %%, "
              "starts %.2f %%" % (mode, recall, error, percent(t[4], t[5])))
        if recall < floor_code or error > ceiling_data:
            failures.append("%s: %.2f %% of executed bytes as code (floor %.2f), %.3f %% of "
                            "data-only bytes as code (ceiling %.3f)" % (mode, recall, floor_code,
                                                                         error, ceiling_data))
    for failure in failures:
        print("FAIL " + failure)
    return 1 if check and failures else 0


if __name__ == "__main__":
    sys.exit(main())
