#!/usr/bin/env python3
"""Assembler listings give back the listed bytes: CA65 listings assembled by
cc65's ca65 and ld65, or with QUARNEL_ASSEMBLER set to 64tass, acme, dasm
or xa, that assembler's listings by it.

    round_trip.py QUARNEL DEMO_ROM [RANDOM_CASES]

With QUARNEL_PART=k/n it runs the k-th of every n cases, so that n
processes share the cases.

Each case lists a range, assembles and links the listing with the README's
commands, and compares the result with the image: exactly the bytes from
START to FINISH (or to the image's end). An edited listing must move its
labels with the code. A failure prints the case and the first differing
byte.
"""
import itertools
import os
import random
import subprocess
import sys
import tempfile

quarnel, demo = sys.argv[1], sys.argv[2]
# Under sanitizers each run is slower and what counts is that it runs
# clean: fewer random cases and flag combinations.
lean = os.environ.get("QUARNEL_SANITIZED") == "1"
random_cases = int(sys.argv[3]) if len(sys.argv) > 3 else (40 if lean else 300)
work = tempfile.mkdtemp(prefix="round-trip.")
failures = 0
part, parts = (int(n) for n in os.environ.get("QUARNEL_PART", "1/1").split("/"))
cases_seen = 0


def mine():
    """Whether the next case is this process's share."""
    global cases_seen
    cases_seen += 1
    return (cases_seen - 1) % parts == part - 1
ASSEMBLER = os.environ.get("QUARNEL_ASSEMBLER", "ca65")
# The keyword, where the assembler stops placing code, and its commands
# from a source to a binary.
KEYWORD, TOP, COMMANDS = {
    "ca65": ("CA65", 0x1000000, lambda source, obj, binary: [
        ["ca65", source, "-o", obj],
        ["ld65", "-t", "none", "-D", "__STACKSTART__=0x1000000",
         "-D", "__STACKSIZE__=0", obj, "-o", binary]]),
    "64tass": ("64TASS", 0x10000, lambda source, obj, binary: [
        ["64tass", "-q", "--flat", "-o", binary, source]]),
    "acme": ("ACME", 0x10000, lambda source, obj, binary: [
        ["acme", "-f", "plain", "-o", binary, source]]),
    "dasm": ("DASM", 0x10000, lambda source, obj, binary: [
        ["dasm", source, "-f3", "-o" + binary]]),
    "xa": ("XA", 0x10000, lambda source, obj, binary: [
        ["xa", "-M", "-o", binary, source]]),
}[ASSEMBLER]


def assemble(listing):
    source, obj, binary = (os.path.join(work, n) for n in ("x.s", "x.o", "x.bin"))
    with open(source, "wb") as f:
        f.write(listing)
    if os.path.exists(binary):
        os.remove(binary)
    for command in COMMANDS(source, obj, binary):
        run = subprocess.run(command, capture_output=True)
        if run.returncode != 0:
            return None, (run.stderr + run.stdout).decode(errors="replace")
    with open(binary, "rb") as f:
        return f.read(), ""


# What an assembler builds in one run, in bytes: bigger listings are
# refused. xa's limit is its memory for the source, which a listing of
# 32 KiB or less never fills.
MOST_BYTES = {"acme": 0x10000, "dasm": 640 * 1024, "xa": 0x8000}.get(ASSEMBLER)


def refused(run, size):
    """Quarnel declined a listing too big for the assembler, rightly."""
    return (MOST_BYTES is not None and size > MOST_BYTES and
            (b"at most" in run.stderr or b"in one run" in run.stderr))


def listing_of(image, start, finish, org, flags):
    path = os.path.join(work, "image.bin")
    with open(path, "wb") as f:
        f.write(image)
    out = os.path.join(work, "listing.s")
    if os.path.exists(out):  # a listing of nothing leaves a file as it was
        os.remove(out)
    args = [quarnel, "ROM", path, "START", "%X" % start, "FINISH", "%X" % finish,
            "ORG", "%X" % org, KEYWORD, "OUT", out] + flags
    run = subprocess.run(args, capture_output=True)
    if run.returncode != 0:
        return b"refused" if refused(run, max(0, min(finish, len(image)) - start)) else None
    with open(out, "rb") as f:
        return f.read()


def compare(described, built, expected):
    global failures
    if built != expected:
        first = next((i for i in range(min(len(built), len(expected)))
                      if built[i] != expected[i]), min(len(built), len(expected)))
        print("FAIL %s: %d bytes built, %d expected, first difference at %X" %
              (described, len(built), len(expected), first))
        failures += 1


def check(name, image, start, finish, org, flags):
    global failures
    if not mine():
        return
    if org + max(0, min(finish, len(image)) - start) > TOP:
        return  # past where the assembler places code: refused, as it should be
    described = "%s: START %X FINISH %X ORG %X %s" % (name, start, finish, org,
                                                      " ".join(flags))
    listing = listing_of(image, start, finish, org, flags)
    if listing is None:
        print("FAIL %s: quarnel failed" % described)
        failures += 1
        return
    if listing == b"refused":
        return
    built, errors = assemble(listing)
    if built is None:
        print("FAIL %s: %s" % (described, errors.strip()[:400]))
        failures += 1
        return
    compare(described, built, image[start:max(start, min(finish, len(image)))])


def check_nes(name, image, flags):
    """A whole iNES file with NES rebuilds byte for byte."""
    global failures
    if not mine():
        return
    path = os.path.join(work, "game.nes")
    with open(path, "wb") as f:
        f.write(image)
    out = os.path.join(work, "game.s")
    args = [quarnel, "ROM", path, "NES", KEYWORD, "OUT", out] + flags
    run = subprocess.run(args, capture_output=True)
    if run.returncode != 0 and refused(run, len(image)):
        return
    if run.returncode != 0:
        print("FAIL %s %s: quarnel failed" % (name, " ".join(flags)))
        failures += 1
        return
    listing = open(out, "rb").read()
    command = listing.split(b"\r\n", 1)[0].decode()[2:]
    # A file built in parts has only its own command.
    in_parts = "-DPART=" in command
    if not in_parts:
        built, errors = assemble(listing)
        if built is None:
            print("FAIL %s %s: %s" % (name, " ".join(flags), errors.strip()[:400]))
            failures += 1
            return
        compare("%s %s" % (name, " ".join(flags)), built, image)
    # The command in the listing's first line, run in its folder, rebuilds
    # the file beside it (small files: each run of it costs a build).
    if len(image) > 0x10000 and not in_parts:
        return
    rebuilt = os.path.join(work, "game.rebuilt.nes")
    if os.path.exists(rebuilt):
        os.remove(rebuilt)
    subprocess.run(command, shell=True, cwd=work, capture_output=True)
    built = open(rebuilt, "rb").read() if os.path.exists(rebuilt) else b""
    compare("%s %s, by its own command" % (name, " ".join(flags)), built, image)


def nes_file(generator, prg_16k, chr_8k, mapper, trainer=False, nes2=False):
    header = bytes([0x4E, 0x45, 0x53, 0x1A, prg_16k, chr_8k,
                    (mapper & 15) << 4 | (4 if trainer else 0),
                    (mapper & 0xF0) | (8 if nes2 else 0)]) + bytes(8)
    size = (512 if trainer else 0) + prg_16k * 16384 + chr_8k * 8192
    return header + bytes(generator.getrandbits(8) for _ in range(size))


def check_edit():
    """A NOP added before the first instruction moves every label after it."""
    global failures
    if not mine():
        return
    image = bytes([0x20, 0x06, 0x80, 0x4C, 0x00, 0x80, 0xEA, 0x60])
    listing = listing_of(image, 0, len(image), 0x8000, ["LABEL"])
    first = listing.index(b"JUMP8000:")
    built, errors = assemble(listing[:first] + b"\t\t\tNOP\r\n" + listing[first:])
    if built is None:
        print("FAIL edit: %s" % errors.strip()[:400])
        failures += 1
        return
    compare("edit: one NOP added",
            built, bytes([0xEA, 0x20, 0x07, 0x80, 0x4C, 0x01, 0x80, 0xEA, 0x60]))


with open(demo, "rb") as f:
    demo_image = f.read()
switches = ["LABEL", "COMMENT", "ADDRESS"]
for count in range(len(switches) + 1):
    for flags in itertools.combinations(switches, count):
        check("demo", demo_image, 0, len(demo_image), 0xC000, list(flags))
        check("demo as data", demo_image, 0, len(demo_image), 0xC000,
              list(flags) + ["DATA"])

edges = [
    ("org wraps past FFFF", bytes([0xEA, 0xD0, 0x02, 0x20, 0xF8, 0xFF] * 8), 0, 48, 0xFFF0),
    ("branch below 0", bytes([0xD0, 0xF0, 0xEA, 0x10, 0x80]), 0, 5, 0),
    ("jmp into an instruction", bytes([0x4C, 0x04, 0x80, 0xAD, 0x34, 0x12, 0x60]), 0, 7, 0x8000),
    ("jsr outside the range", bytes([0x20, 0x00, 0x10, 0x20, 0x00, 0xF0, 0x60]), 0, 7, 0x8000),
    ("range ends inside an instruction", bytes([0xEA, 0xAD, 0x34, 0x12, 0xEA]), 0, 2, 0x8000),
    ("empty range", bytes([0xEA, 0x60]), 1, 1, 0x8000),
    ("zero page against absolute", bytes([0xA5, 0x10, 0xAD, 0x10, 0x00, 0xB6, 0x10, 0xBE, 0x10, 0x00,
                                          0x96, 0x20, 0x9D, 0x05, 0x00, 0x6C, 0x10, 0x00]), 0, 18, 0),
    ("last instruction past the image", bytes([0xEA, 0x20, 0x00]), 0, 3, 0x8000),
]
for name, image, start, finish, org in edges:
    for flags in ([], ["LABEL"], ["LABEL", "ADDRESS"]):
        check(name, image, start, finish, org, flags)

check_edit()
# Traced listings rebuild too: the demo, edges and random images.
for flags in ([], ["LABEL"], ["LABEL", "COMMENT", "ADDRESS"]):
    check("demo traced", demo_image, 0, len(demo_image), 0xC000, ["TRACE"] + flags)
    for name, image, start, finish, org in edges:
        check(name + " traced", image, start, finish, org, ["TRACE"] + flags)
vectors = bytes([0xA9, 0x00, 0x20, 0x08, 0xFF, 0x4C, 0xF6, 0xFF, 0xB9, 0x10, 0xFF, 0x60,
                 0x40, 0x01, 0x02, 0x03]) + bytes([0xFF] * (0x10000 - 0xFFF6 - 16 - 6)) + \
    bytes([0x0C, 0xFF, 0xF6, 0xFF, 0x0C, 0xFF])
for flags in ([], ["LABEL"], ["LABEL", "COMMENT", "ADDRESS"]):
    check("vectors traced", vectors, 0, len(vectors), 0xFFE0, ["TRACE"] + flags)
# Code that reads the vectors by address (LDX $FFFE, LDA $FFFF,X), an IRQ
# vector at $FFFF and a reset vector inside an instruction.
code = bytes([0xAE, 0xFE, 0xFF, 0xBD, 0xFF, 0xFF, 0x4C, 0xE0, 0xFF])
for reset in (0xFFE0, 0xFFE1):
    read_vectors = code + bytes([0xEA] * (0x20 - 6 - len(code))) + \
        bytes([0xE0, 0xFF, reset & 0xFF, reset >> 8, 0xFF, 0xFF])
    for flags in (["LABEL"], ["LABEL", "COMMENT"]):
        check("vectors read by address", read_vectors, 0, 0x20, 0xFFE0,
              ["TRACE"] + flags)

whole = random.Random(65)
for size, org in ((0x8000, 0x8000), (0x10000, 0), (0x10000, 0xFF0000)):
    image = bytes(whole.getrandbits(8) for _ in range(size))
    for flags in ([], ["LABEL", "COMMENT", "ADDRESS"]):
        check("whole %d KiB" % (size // 1024), image, 0, size, org, flags)

# Whole NES files: NROM-128 and -256, UxROM, MMC1, MMC3; CHR ROM and RAM;
# a trainer and an NES 2.0 header; up to 512 KiB of PRG.
roms = random.Random(2)
for name, rom in (("NROM-128", nes_file(roms, 1, 1, 0)),
                  ("NROM-256 CHR RAM", nes_file(roms, 2, 0, 0)),
                  ("UxROM", nes_file(roms, 8, 0, 2)),
                  ("MMC1", nes_file(roms, 16, 16, 1, trainer=True)),
                  ("MMC3 512 KiB", nes_file(roms, 32, 32, 4, nes2=True))):
    for flags in ([], ["TRACE", "LABEL"]):
        check_nes(name, rom, flags)

# Random cartridges of every mapper the board knows, their PRG strewn
# with tables of addresses into it: names with offsets must rebuild too.
# QUARNEL_NES_CASES sets how many (thousands for a long check).
mappers = (0, 1, 2, 3, 4, 7, 11, 34, 66)
nes_cases = int(os.environ.get("QUARNEL_NES_CASES", 4 if lean else 18))
strewn = random.Random(33)
for case in range(nes_cases):
    mapper = mappers[case % len(mappers)]
    banks = strewn.choice((1, 2, 4)) if mapper not in (7, 11, 34, 66) else 2
    rom = bytearray(nes_file(strewn, banks, 0, mapper))
    for _ in range(16):
        at = strewn.randrange(16, len(rom) - 40)
        for entry in range(16):
            address = strewn.randrange(0x8000, 0x10000)
            rom[at + 2 * entry:at + 2 * entry + 2] = bytes((address & 0xFF, address >> 8))
    check_nes("random mapper %d #%d" % (mapper, case), bytes(rom),
              ["TRACE", "LABEL"] + (["COMMENT"] if case % 2 else []))

# Real cartridges from Debian's efp package, when it is installed.
for path in ("/usr/share/nes/efp.nes", "/usr/share/nes/efpbw.nes"):
    if os.path.exists(path):
        with open(path, "rb") as f:
            real = f.read()
        for flags in ([], ["TRACE", "LABEL"], ["TRACE", "LABEL", "COMMENT"]):
            check_nes(os.path.basename(path), real, flags)

for opcode in range(256):
    for flags in ([], ["LABEL"])[:1 if lean else 2]:
        check("opcode %02X" % opcode, bytes([opcode, 0x34, 0x12]), 0, 1, 0x8000, flags)
    # The unofficial opcodes too; below $100 an absolute operand keeps its
    # encoding.
    for operand in (0x1234, 0x34)[:1 if lean else 2]:
        check("opcode %02X R6502X" % opcode, bytes([opcode, operand & 0xFF, operand >> 8]),
              0, 1, 0x8000, ["R6502X", "LABEL"])

# The bytes the 65C02 reads otherwise than the NMOS 6502's documented set:
# its additions, bit instructions and NOPs of each size, whole.
CMOS_OWN = bytes.fromhex(
    "0203 04 07 0B 0C 0F 12 13 14 17 1A 1B 1C 1F 22 23 27 2B 2F 32 33 34 37"
    "3A 3B 3C 3F 42 43 44 47 4B 4F 52 53 54 57 5A 5B 5C 5F 62 63 64 67 6B 6F"
    "72 73 74 77 7A 7B 7C 7F 80 82 83 87 89 8B 8F 92 93 97 9B 9C 9E 9F A3 A7"
    "AB AF B2 B3 B7 BB BF C2 C3 C7 CB CF D2 D3 D4 D7 DA DB DC DF E2 E3 E7 EB"
    "EF F2 F3 F4 F7 FA FB FC FF".replace(" ", ""))
for opcode in CMOS_OWN:
    check("opcode %02X R65C02" % opcode, bytes([opcode, 0x34, 0x12]), 0, 3,
          0x8000, ["R65C02", "LABEL"])

def label_file(name, lines):
    path = os.path.join(work, name)
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")
    return path


# Users' names never collide with generated labels or with each other: the
# demo with names taken from its own listing, put anywhere, and random
# images with names drawn from the generated ones.
clashing = ["SUBC01B", "BRANCHC00B", "JUMPC04C", "DATAC044", "SUBC031", "RESET",
            "NMI", "IRQ", "start", "start", "LDA", "x" * 255, "SUB03_C000"]
for flags in (["TRACE", "LABEL"], ["LABEL", "COMMENT"], ["TRACE"]):
    mlb = label_file("demo.mlb", ["P:%04X:%s" % (3 * i % 0x4E, name)
                                  for i, name in enumerate(clashing)])
    nl = label_file("demo.nl", ["$%04X#%s#" % (0xC000 + 5 * i % 0x4E, name)
                                for i, name in enumerate(reversed(clashing))])
    check("demo with label files", demo_image, 0, len(demo_image), 0xC000,
          flags + ["SYMBOLS", mlb, "SYMBOLS", nl])

named = random.Random(2026)
# A fifth of them on the 65C02: names in (zp), JMP (abs,X) and BBR0's target.
for case in range(random_cases // 4 + random_cases // 16):
    size = named.choice([256, 4096])
    image = bytes(named.getrandbits(8) for _ in range(size))
    org = named.randrange(0x10000 - size)
    names = []
    for _ in range(24):
        address = org + named.randrange(size)
        kind = named.choice(["SUB", "BRANCH", "JUMP", "DATA", "name", "RESET"])
        names.append(kind if kind == "RESET" else "%s%04X" % (kind, address))
    path = label_file("random.mlb", ["P:%04X:%s" % (named.randrange(size),
                                                    named.choice(names))
                                     for _ in range(24)])
    flags = named.choice([["TRACE", "LABEL"], ["LABEL"], ["TRACE", "LABEL", "COMMENT"]])
    if case >= random_cases // 4:
        flags.append("R65C02")
    check("random labels %d" % case, image, 0, size, org, flags + ["SYMBOLS", path])

generator = random.Random(6502)
for case in range(random_cases):
    size = generator.choice([16, 256, 4096])
    image = bytes(generator.getrandbits(8) for _ in range(size))
    start = generator.randrange(size)
    finish = generator.randrange(start, size + 4)
    org = generator.randrange(min(0x10000, TOP - (finish - start)))
    flags = [f for f in switches if generator.random() < 0.5]
    if generator.random() < 0.15:
        flags.append("DATA")
    if generator.random() < 0.3:
        flags.append("TRACE")
    if case % 3 == 0:
        flags.append("R6502X")  # the unofficial opcodes too
    elif case % 3 == 1:
        flags.append("R65C02")
    check("random %d" % case, image, start, finish, org, flags)

print("%s round trip: %d failure(s)" % (ASSEMBLER, failures))
sys.exit(1 if failures else 0)
