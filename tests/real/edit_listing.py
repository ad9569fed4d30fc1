#!/usr/bin/env python3
"""Edits assembler listings, rebuilds them and runs them against the original.

    edit_listing.py QUARNEL HARDWARE_WRITES ROM... [--check] [--rebuilds]
                    [--assembler=ca65|64tass|acme|dasm|xa] [--only=PLACE]

Each ROM is listed with NES TRACE LABEL and the assembler's keyword (CA65
by default), and the listing's own build command (its first line) must
rebuild it byte for byte. Then the listing is edited at up to five places:
a NOP after the first instruction of RESET, of NMI and of a routine in a
switched bank, a NOP just before a table of words that code reads by its
name, and one character more
in the first string (a text row and its ending zero) that the program
never reads (so what it shows stays the same, but everything after the
string moves). A fill behind each
place in the same bank that runs up to an address (.res $BFFA - *) gives
the room, or else as many bytes come out of a padding (.res) of the same
bank by hand, so every bank keeps its size. The edited source is rebuilt
and both programs run on the NES board for the same number of
instructions, NOPs taking no time; every write to the hardware's
registers, with its value, must be the same (the NOPs keep every
interrupt where it was, so any difference is a fault of the listing).
--only makes one of the edits alone (reset, nmi,
switched bank, table, text), to tell which one breaks a program; the
folder in EDIT_WORK, when set, keeps the last listings built. With --check
the run fails when a program does not rebuild or runs otherwise after the
edits; with --rebuilds only when an unedited or edited listing does not
rebuild (cartridges by others, whose runs an edit may change for reasons
of their own).
"""
import os
import re
import subprocess
import sys
import tempfile

INSTRUCTIONS = "300000"
ASSEMBLER = next((a.split("=", 1)[1] for a in sys.argv if a.startswith("--assembler=")),
                 "ca65")
KEYWORD = {"ca65": "CA65", "64tass": "64TASS", "acme": "ACME", "dasm": "DASM",
           "xa": "XA"}[ASSEMBLER]
# Every notation's fill and word rows.
FILL = r"(?:\.res|\.fill|!fill|ds|\.dsb)"
WORD = r"(?:\.word|!word)"


def assemble(source_text, work, name, rom_name):
    """Builds the source with the command in its first line, in a folder of
    its own; the bytes built, or None and what the assembler said."""
    folder = os.path.join(work, name)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "listing.s"), "wb") as f:
        f.write(source_text)
    command = source_text.split(b"\r\n", 1)[0].decode()[2:]
    rebuilt = os.path.join(folder, os.path.splitext(rom_name)[0] + ".rebuilt.nes")
    if os.path.exists(rebuilt):
        os.remove(rebuilt)
    result = subprocess.run(command, shell=True, cwd=folder, capture_output=True)
    if result.returncode != 0 or not os.path.exists(rebuilt):
        return None, (result.stderr + result.stdout).decode(errors="replace")[:400]
    return open(rebuilt, "rb").read(), ""


def parts_of(lines):
    """Indexes where each PRG bank's part begins, and whether it is switched."""
    parts = []
    for i, line in enumerate(lines):
        if line.startswith("; PRG bank"):
            parts.append((i, any(why in line for why in ("switched", "runs it", "land"))))
    return parts


def part_at(parts, index):
    found = None
    for number, (start, _) in enumerate(parts):
        if start <= index:
            found = number
    return found


# A text row: its characters between quotes, in every notation, and the
# zero that ends them (a string: not a run of table bytes that reads as
# characters).
TEXT = r'\t\t\t(?:\.byte|\.text|!text|\.asc) "([^"]+)", \$00'
# The CPU address and file offset an ADDRESS listing writes on each line.
ADDRESS = re.compile(r"; [0-9A-F]{4,} ([0-9A-F]{8})\t")


def unread_text_row(lines, addressed, read):
    """The first text row none of whose bytes (nor the next) the program
    read; None where there is none. `addressed` holds the same lines with
    their file offsets, `read` the PRG offsets read."""
    for i, line in enumerate(lines):
        text = re.match(TEXT, line)
        found = ADDRESS.search(addressed[i]) if i < len(addressed) else None
        # Words, not digits or signs that happen to be printable.
        if not text or not found or len(set(re.findall("[a-z]", text.group(1).lower()))) < 4:
            continue
        prg = int(found.group(1), 16) - 16
        if not any(prg + k in read for k in range(len(text.group(1)) + 1)):
            return i
    return None


def edit(listing, text_row=None):
    """The listing with NOPs put in, a text row lengthened and padding
    taken; the places edited."""
    lines = listing.split("\r\n")
    parts = parts_of(lines)
    places = []  # (line index to insert before, part, what)
    # The first instruction at or after the RESET label (labels may stand
    # alone on the lines before it).
    reset = next((i for i, line in enumerate(lines) if line.startswith("RESET:\t")), None)
    while reset is not None and reset < len(lines) and not re.search(r"\t[A-Z]{3}\b", lines[reset]):
        reset += 1
    if reset is not None and reset < len(lines):
        places.append((reset + 1, part_at(parts, reset), "reset"))
    nmi = next((i for i, line in enumerate(lines) if line.startswith("NMI:\t")), None)
    while nmi is not None and nmi < len(lines) and not re.search(r"\t[A-Z]{3}\b", lines[nmi]):
        nmi += 1
    if nmi is not None and nmi < len(lines) and \
            all(nmi + 1 != index for index, _, _ in places):
        places.append((nmi + 1, part_at(parts, nmi), "nmi"))
    for i, line in enumerate(lines):
        part = part_at(parts, i)
        if part is not None and parts[part][1] and re.match(r"SUB\w+:\t\S", line):
            places.append((i + 1, part, "switched bank"))
            break
    # A table of words that code reads by its name (not a place inside
    # a block of data that only pointers reach).
    named = set(re.findall(r"\t[A-Z]{3} #?[<>]?(\w+)", listing))
    for i, line in enumerate(lines):
        table = re.match(r"(\w+):\t" + WORD + r" \w", line)
        if table and table.group(1) in named and "NMI, RESET" not in line:
            places.append((i, part_at(parts, i), "table"))
            break
    if text_row is not None:
        places.append((text_row, part_at(parts, text_row), "text"))
    only = next((a.split("=", 1)[1] for a in sys.argv if a.startswith("--only=")), None)
    places = [place for place in places if only in (None, place[2])]
    taken = {}
    edited = []
    for index, part, what in places:
        # The padding of the same bank gives the byte back.
        end = parts[part + 1][0] if part is not None and part + 1 < len(parts) else len(lines)
        start = parts[part][0] if part is not None else 0
        # A fill that runs up to an address takes the byte by itself.
        if any(re.match(r"\t\t\t" + FILL + r" \$[0-9A-F]+ - \*, \$", lines[j])
               for j in range(max(index, start), end)):
            edited.append((index, what))
            continue
        pads = [j for j in range(start, end) if re.match(r"\t\t\t" + FILL + r" (\d+), \$", lines[j])]
        pads = [j for j in pads if int(re.match(r"\t\t\t" + FILL + r" (\d+)", lines[j]).group(1)) > 1 + taken.get(j, 0)]
        if not pads:
            continue
        taken[pads[-1]] = taken.get(pads[-1], 0) + 1
        edited.append((index, what))
    for pad, count in taken.items():
        lines[pad] = re.sub(r"(" + FILL + r") (\d+)",
                            lambda m: "%s %d" % (m.group(1), int(m.group(2)) - count), lines[pad])
    for index, what in sorted(edited, reverse=True):
        if what == "text":  # its last character twice
            text = re.match(TEXT, lines[index])
            lines[index] = lines[index][:text.end(1)] + text.group(1)[-1] + \
                lines[index][text.end(1):]
        else:
            lines.insert(index, "\t\t\tNOP\t\t\t; edited: %s" % what)
    return "\r\n".join(lines), [what for _, what in edited]


def writes(program, rom_path):
    return subprocess.run([program, rom_path, INSTRUCTIONS], capture_output=True).stdout


def writes_and_reads(program, rom_path):
    """The hardware writes, and the PRG offsets the program read as data,
    of one run."""
    out = subprocess.run([program, rom_path, INSTRUCTIONS, "--reads"],
                         capture_output=True).stdout
    lines = out.split(b"\n")
    read = {int(line[5:], 16) for line in lines if line.startswith(b"read ")}
    return b"\n".join(line for line in lines if not line.startswith(b"read ")), read


def main():
    arguments = [a for a in sys.argv[1:] if not a.startswith("--")]
    quarnel, hardware_writes, roms = arguments[0], arguments[1], arguments[2:]
    failures, same = [], 0
    kept = os.environ.get("EDIT_WORK")  # a folder to keep the last listings in
    with tempfile.TemporaryDirectory() as scratch:
        work = kept or scratch
        for rom_path in roms:
            rom = open(rom_path, "rb").read()
            name = os.path.basename(rom_path)
            listing_path = os.path.join(work, "listing.s")
            listed = subprocess.run([quarnel, "ROM", rom_path, "NES", "TRACE", "LABEL",
                                     KEYWORD, "OUT", listing_path], capture_output=True)
            if listed.returncode != 0:
                # Too big for the assembler in one run: refused, rightly.
                if b"one run" in listed.stderr:
                    print("%-22s too big for %s" % (name, ASSEMBLER))
                    continue
                failures.append("%s: not listed: %s" % (name, listed.stderr.decode()[:200]))
                continue
            listing = open(listing_path, "rb").read().decode("latin-1")
            rebuilt, error = assemble(listing.encode("latin-1"), work, "original", name)
            if rebuilt != rom:
                failures.append("%s: the unedited listing does not rebuild %s" % (name, error))
                continue
            addressed_path = os.path.join(work, "addressed.s")
            subprocess.run([quarnel, "ROM", rom_path, "NES", "TRACE", "LABEL", KEYWORD,
                            "ADDRESS", "OUT", addressed_path], capture_output=True)
            addressed = open(addressed_path, "rb").read().decode("latin-1").split("\r\n")
            rebuilt_name = os.path.splitext(name)[0] + ".rebuilt.nes"
            before, read = writes_and_reads(hardware_writes,
                                            os.path.join(work, "original", rebuilt_name))
            text, places = edit(listing, unread_text_row(listing.split("\r\n"),
                                                         addressed, read))
            changed, error = assemble(text.encode("latin-1"), work, "edited", name)
            if changed is None or len(changed) != len(rom):
                failures.append("%s: the edited listing does not rebuild %s" % (name, error))
                continue
            after = writes(hardware_writes, os.path.join(work, "edited", rebuilt_name))
            verdict = "runs the same" if before == after else "RUNS OTHERWISE"
            print("%-22s %d edits (%s), %d hardware writes: %s" % (
                name, len(places), ", ".join(places) or "no padding", before.count(b"\n"), verdict))
            if before == after:
                same += 1
            else:
                failures.append("%s runs otherwise after the edits" % name)
    print("%s: %d of %d programs run the same after the edits" % (ASSEMBLER, same, len(roms)))
    for failure in failures:
        print("FAIL " + failure)
    if "--rebuilds" in sys.argv:
        return 1 if any("rebuild" in failure for failure in failures) else 0
    return 1 if "--check" in sys.argv and failures else 0


if __name__ == "__main__":
    sys.exit(main())
