#!/usr/bin/env python3
"""Scores TRACE on plain 6502 images whose assembler listing is known.

    score_cpu_tests.py QUARNEL [--check] [IMAGE.bin IMAGE.lst [KEYWORD...]]

Without an image, the public CPU test programs in ../shared/cpu_tests
beside the repository (skipped where absent), each with the keywords its
CPU needs. The .lst (AS65: "addr : bytes  [label] statement") says which
bytes are instructions and which are data (db, dw, ds, fill). Quarnel
lists the image with TRACE ENTRY 400 CA65 ADDRESS LABEL and the extra
keywords; printed: code recall (instructions listed at the same address),
data bytes taken for code, and whether the listing's own build line
rebuilds the image. With --check the run fails below the floor of code
(99 % for an image given), above 1 % of data as code, or when the listing
does not rebuild.
"""
import os
import re
import subprocess
import sys
import tempfile

# A CA65 ADDRESS listing read back as the corpus scorer reads it.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "corpus"))
from score import quarnel_items  # noqa: E402

DATA_WORDS = {"db", "dw", "ds", "fill", "byte", "word"}
LINE = re.compile(r"^([0-9a-f]{4}) : ([0-9a-f.]*)\s+>?\s*(.*)$")


def truth_of(lst_path, size):
    """(instruction starts with their lengths, set of data offsets)."""
    starts, data = {}, set()
    for line in open(lst_path, encoding="latin-1"):
        found = LINE.match(line.rstrip("\n"))
        if not found or not found.group(2):
            continue
        address, hex_bytes, source = found.groups()
        address = int(address, 16)
        source = source.split(";")[0].strip()
        words = source.split()
        if not words:
            continue
        # A label stands first unless the line starts with a statement.
        word = words[0].lower()
        if len(words) > 1 and not _is_statement(word):
            word = words[1].lower()
        if word in DATA_WORDS:
            count = len(hex_bytes.rstrip(".")) // 2
            if hex_bytes.endswith(".."):
                count = _data_length(source, words, word, count)
            data.update(range(address, min(address + count, size)))
        elif _is_statement(word):
            starts[address] = len(hex_bytes) // 2
    return starts, data


MNEMONICS = set("""adc and asl bcc bcs beq bit bmi bne bpl brk bvc bvs clc cld cli
clv cmp cpx cpy dec dex dey eor inc inx iny jmp jsr lda ldx ldy lsr nop ora
pha php pla plp rol ror rti rts sbc sec sed sei sta stx sty tax tay tsx txa
txs tya bra phx phy plx ply stz trb tsb stp wai""".split())


def _is_statement(word):
    return (word in DATA_WORDS or word in MNEMONICS or
            re.fullmatch(r"(rmb|smb|bbr|bbs)[0-7]", word) is not None)


def _data_length(source, words, word, shown):
    """A long ds or fill shows only its first bytes: its count from the text."""
    if word == "ds":
        argument = source.split(None, 2 if words[0].lower() != "ds" else 1)[-1]
        value = re.match(r"\$?([0-9a-fA-F]+)", argument.strip())
        if value:
            return int(value.group(1), 16 if "$" in argument else 10)
    return shown


def score(quarnel, image, lst, extra):
    """(code share, data-as-code share, rebuilt), printed."""
    data_bytes = open(image, "rb").read()
    size = len(data_bytes)
    starts, data = truth_of(lst, size)
    with tempfile.TemporaryDirectory() as work:
        out = os.path.join(work, "t.s")
        command = [quarnel, "ROM", image, "FINISH", "%X" % size, "ORG", "0",
                   "TRACE", "ENTRY", "400", "CA65", "ADDRESS", "LABEL"] + extra + ["OUT", out]
        subprocess.run(command, check=True, capture_output=True)
        listing = open(out, "rb").read()
        items = quarnel_items(listing, size)
        listed_starts = {item[0] for item in items if item[2] == "code"}
        as_code = set()
        for offset, length, kind in items:
            if kind == "code":
                as_code.update(range(offset, offset + length))
        build = subprocess.run(["sh", "-c", listing.split(b"\r\n")[0][2:].decode()],
                               cwd=work, capture_output=True)
        rebuilt = os.path.join(work, os.path.splitext(os.path.basename(image))[0] + ".rebuilt.bin")
        same = build.returncode == 0 and os.path.exists(rebuilt) and open(rebuilt, "rb").read() == data_bytes
    code_total = sum(starts.values())
    code_found = sum(n for a, n in starts.items() if a in listed_starts)
    data_as_code = len(data & as_code)
    code_share = 100.0 * code_found / max(code_total, 1)
    data_share = 100.0 * data_as_code / max(len(data), 1)
    print("%s %s: code %.2f %% (%d of %d bytes), data as code %.3f %% (%d of %d), rebuilds %s" % (
        os.path.basename(image), " ".join(extra), code_share, code_found, code_total,
        data_share, data_as_code, len(data), "yes" if same else "NO"))
    return code_share, data_share, same


# The public test programs, the keywords of their CPU, and the share of
# the listing's code that TRACE must list: what the .lst counts as code
# and never runs (bytes a BRA skips, traps behind a branch that is always
# taken, a byte after BRK, the INY that a 2-byte NOP takes as its operand)
# is data to TRACE, 0.9 % and 1.7 % of these two.
CPU_TESTS = [("6502_functional_test", [], 99.0),
             ("65C02_extended_opcodes_test", ["R65C02"], 98.0)]


def main():
    arguments = sys.argv[1:]
    check = "--check" in arguments
    arguments = [a for a in arguments if a != "--check"]
    quarnel = arguments[0]
    if len(arguments) > 1:
        cases = [(arguments[1], arguments[2], arguments[3:], 99.0)]
    else:
        folder = os.path.join(os.path.dirname(os.path.abspath(__file__)),
                              "..", "..", "..", "shared", "cpu_tests")
        if not os.path.isdir(folder):
            print("no ../shared/cpu_tests: nothing scored")
            return
        cases = [(os.path.join(folder, name + ".bin"), os.path.join(folder, name + ".lst"),
                  extra, floor) for name, extra, floor in CPU_TESTS]
    failed = False
    for image, lst, extra, floor in cases:
        code_share, data_share, same = score(quarnel, image, lst, extra)
        failed |= code_share < floor or data_share > 1.0 or not same
    if check and failed:
        sys.exit(1)


if __name__ == "__main__":
    main()
