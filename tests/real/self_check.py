#!/usr/bin/env python3
"""Checks NES TRACE listings against themselves: no truth needed.

    self_check.py QUARNEL ROM... [--check] [--show N]

Each ROM is listed with NES TRACE LABEL CA65. Every JSR, JMP, branch and
vector the listing writes as code goes somewhere; where that place is a
label of the listing, the label must stand on an instruction, not on a
row of data (`JSR SUBD4E8` with `SUBD4E8: .byte $A9, …` is code listed as
data). A target left as a number inside the cartridge's window ($8000 and
up) is counted apart: the listing could not name it. Printed per ROM and
in all; with --check the run fails on any target that lands in data.
"""
import os
import re
import subprocess
import sys
import tempfile

FLOW = re.compile(r"^\t\t\t(JSR|JMP|BCC|BCS|BEQ|BMI|BNE|BPL|BVC|BVS|BRA) "
                  r"([A-Za-z_][\w]*|\$[0-9A-F]{4})\b(?!\))")
VECTORS = re.compile(r"^\t\t\t\.word ([\w$, ]+)")
DEFINITION = re.compile(r"^([A-Za-z_]\w*):\t?(.*)$")


def what_labels_stand_on(lines):
    """Per label defined in the listing: 'code' or 'data'."""
    kinds, waiting = {}, []
    for line in lines:
        body = line
        defined = DEFINITION.match(line)
        if defined:
            waiting.append(defined.group(1))
            body = defined.group(2)
        body = body.split(";")[0].strip()
        if not body:
            continue
        kind = "data" if body.startswith(".") else "code"
        for name in waiting:
            kinds[name] = kind
        waiting = []
    return kinds


def targets(lines):
    """(line number, operand) of every flow instruction and vector."""
    for number, line in enumerate(lines, 1):
        defined = DEFINITION.match(line)
        body = "\t\t\t" + defined.group(2) if defined else line
        found = FLOW.match(body)
        if found:
            yield number, found.group(2)
        vectors = VECTORS.match(body)
        at_the_end = number < len(lines) and lines[number].startswith(".assert * = $10000")
        if vectors and at_the_end:
            for word in vectors.group(1).split(","):
                yield number, word.strip()


def check(listing):
    lines = listing.decode("latin-1").split("\r\n")
    kinds = what_labels_stand_on(lines)
    in_data, numbers = [], []
    for number, operand in targets(lines):
        if operand.startswith("$"):
            if int(operand[1:], 16) >= 0x8000:
                numbers.append((number, operand))
        elif kinds.get(operand) == "data":
            in_data.append((number, operand))
    return in_data, numbers


def main():
    arguments = [a for a in sys.argv[1:] if not a.startswith("--")]
    quarnel, roms = arguments[0], arguments[1:]
    strict = "--check" in sys.argv
    show = int(sys.argv[sys.argv.index("--show") + 1]) if "--show" in sys.argv else 0
    if show:
        roms = roms[:-1] if roms and roms[-1] == str(show) else roms
    total_data = total_numbers = files = 0
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "l.s")
        for rom in roms:
            run = subprocess.run([quarnel, "ROM", rom, "NES", "TRACE", "LABEL", "CA65",
                                  "OUT", out], capture_output=True)
            if run.returncode != 0:
                print(f"{os.path.basename(rom)}: not listed")
                continue
            listing = open(out, "rb").read()
            in_data, numbers = check(listing)
            files += 1
            total_data += len(in_data)
            total_numbers += len(numbers)
            print(f"{os.path.basename(rom)}: {len(in_data)} in data, {len(numbers)} numbers")
            lines = listing.decode("latin-1").split("\r\n")
            for number, operand in (in_data + numbers)[:show]:
                print(f"  line {number}: {lines[number - 1].strip()} -> {operand}")
    print(f"all {files} files: {total_data} targets in data, {total_numbers} left as numbers")
    if strict and total_data:
        sys.exit(1)


if __name__ == "__main__":
    main()
