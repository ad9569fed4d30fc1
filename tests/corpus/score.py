#!/usr/bin/env python3
"""Scores Quarnel's code/data split against programs whose truth is known.

    score.py QUARNEL CORPUS_DIR... [--check]

Each program (*.s, ca65 source of a 32 KiB ROM at $8000) is assembled with
ca65 -l; its listing says which bytes are instructions and which are data,
and "; @reach direct|table|rts" lines say how the routines after them are
reached. Each C program (*.c) is built with cl65 -t nes; its map says
which segments are code (STARTUP, ONCE, CODE) and which data (RODATA, the
ROM image of DATA, VECTORS), and C code is scored byte by byte (the
library's unused functions are in CODE too, so its recall stays below
100 %); the $FF fill before the vectors is left out of every figure.
Quarnel lists the ROM twice with CA65 LABEL COMMENT ADDRESS, once
as today (every byte decoded) and once with TRACE, and each listing is read
back and rebuilt with ca65 and ld65. Printed per mode: bytes right, data
precision (data bytes not inside a listed instruction), code recall by how
the code is reached (an instruction counts when Quarnel lists it at the
same offset), inline data after JSR kept out of the code, and whether
every listing rebuilds the ROM exactly. With --check the run fails when a
traced listing does not rebuild or a traced score falls below its floor.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile

FLOORS = {"precision": 99.99, "direct": 99.9, "table": 99.9, "rts": 99.9,
          "inline": 99.0}
DIRECTIVES_OF_CODE = set()
LINK = ["-D", "__STACKSTART__=0x1000000", "-D", "__STACKSIZE__=0"]


def truth_of(listing_path, size):
    """Per statement: (offset, length, kind, reach) from a ca65 listing."""
    statements, reach, previous = [], "direct", ""
    current = None
    for line in open(listing_path, encoding="latin-1"):
        line = line.rstrip("\n")
        if len(line) < 24 or line[6] == "r" or not re.match(r"[0-9A-F]{6}", line):
            continue
        address = int(line[0:6], 16)
        count = len(line[11:23].split())
        source = line[24:].split(";")[0].strip()
        marker = re.search(r"; @reach (\w+)", line)
        if marker:
            reach = marker.group(1)
        if source and re.sub(r"^[\w@]+:\s*", "", source):
            text = re.sub(r"^[\w@]+:\s*", "", source)
            word = text.split()[0].lower()
            if word in (".org", ".setcpu"):
                current = None
                continue
            kind = "data" if word.startswith(".") else "code"
            statement_reach = "padding" if word == ".res" else reach
            if kind == "data" and re.match(r"jsr\s+(print|print_wait|setxy|engine)\b", previous):
                statement_reach = "inline"
            current = [address - 0x8000, 0, kind, statement_reach]
            statements.append(current)
            previous = text.lower()
        if current is not None:
            current[1] += count
    return [s for s in statements if s[1] > 0 and 0 <= s[0] < size]


def quarnel_items(listing, size):
    """Per listed line: (offset, length, kind) from a CA65 ADDRESS listing."""
    items = []
    for line in listing.decode("latin-1").split("\r\n"):
        found = re.search(r"; [0-9A-F]{4,} ([0-9A-F]{8})\t;;", line)
        if not found:
            continue
        kind = "data" if re.search(r"\t\.(byte|word|res) ", line) else "code"
        items.append([int(found.group(1), 16), 0, kind])
    for i, item in enumerate(items):
        end = items[i + 1][0] if i + 1 < len(items) else size
        item[1] = end - item[0]
    return items


def rebuild(listing, work):
    source, obj, binary = (os.path.join(work, n) for n in ("r.s", "r.o", "r.bin"))
    with open(source, "wb") as f:
        f.write(listing)
    for command in (["ca65", source, "-o", obj], ["ld65", "-t", "none"] + LINK + [obj, "-o", binary]):
        if subprocess.run(command, capture_output=True).returncode != 0:
            return None
    return open(binary, "rb").read()


def c_truth(map_path):
    """Per segment of a cl65 -t nes link: (offset in PRG, length, kind)."""
    text = open(map_path).read()
    exports = dict(re.findall(r"(__\w+__)\s+([0-9A-F]{6})", text))
    statements = []
    for name, start, end in re.findall(r"^(\w+)\s+([0-9A-F]{6})\s+([0-9A-F]{6})", text, re.M):
        start, end = int(start, 16), int(end, 16)
        if name == "DATA":
            start = int(exports["__DATA_LOAD__"], 16)
            end = start + int(exports["__DATA_SIZE__"], 16) - 1
        kind = {"STARTUP": "code", "ONCE": "code", "CODE": "code", "LOWCODE": "code",
                "RODATA": "data", "DATA": "data", "VECTORS": "data"}.get(name)
        if kind and start >= 0x8000 and end >= start:
            statements.append([start - 0x8000, end - start + 1, kind, "c"])
    return statements


def build_c(source, work):
    """A C program built for the NES by cl65: its 32 KiB PRG and truth."""
    nes, map_path = os.path.join(work, "c.nes"), os.path.join(work, "c.map")
    # cl65 leaves its object file beside the source: build from a copy.
    copy = os.path.join(work, os.path.basename(source))
    shutil.copyfile(source, copy)
    subprocess.run(["cl65", "-t", "nes", "-O", "-m", map_path, "-o", nes, copy],
                   check=True, capture_output=True)
    data = open(nes, "rb").read()
    return data[16:16 + 0x4000 * data[4]], c_truth(map_path)


def build_asm(source, work):
    listing_path, obj = os.path.join(work, "p.lst"), os.path.join(work, "p.o")
    image_path = os.path.join(work, "p.bin")
    subprocess.run(["ca65", "-l", listing_path, "--list-bytes", "0", source, "-o", obj], check=True)
    subprocess.run(["ld65", "-t", "none", "-S", "0x8000"] + LINK + [obj, "-o", image_path], check=True)
    image = open(image_path, "rb").read()
    return image, truth_of(listing_path, len(image))


def score(quarnel, corpora):
    work = tempfile.mkdtemp(prefix="quarnel-score.")
    totals = {}
    for mode in ("sweep", "trace"):
        totals[mode] = {"bytes": 0, "right": 0, "data": 0, "data_kept": 0,
                        "rebuilt": 0, "programs": 0}
        for reach in ("direct", "table", "rts", "inline", "c"):
            totals[mode][reach] = [0, 0]
    sources = [os.path.join(corpus, name) for corpus in corpora
               for name in sorted(os.listdir(corpus))]
    for source in sources:
        name = os.path.basename(source)
        if name.endswith(".s"):
            image, truth = build_asm(source, work)
        elif name.endswith(".c"):
            image, truth = build_c(source, work)
        else:
            continue
        image_path = os.path.join(work, "rom.bin")
        with open(image_path, "wb") as f:
            f.write(image)
        for mode in ("sweep", "trace"):
            flags = ["TRACE"] if mode == "trace" else []
            out = os.path.join(work, "q.s")
            subprocess.run([quarnel, "ROM", image_path, "FINISH", "%X" % len(image), "ORG", "8000",
                            "LABEL", "COMMENT", "ADDRESS", "CA65", "OUT", out] + flags,
                           check=True, capture_output=True)
            listing = open(out, "rb").read()
            items = quarnel_items(listing, len(image))
            listed = {(o, l) for o, l, k in items if k == "code"}
            in_code = bytearray(len(image))
            for offset, length, kind in items:
                if kind == "code":
                    in_code[offset:offset + length] = b"\x01" * length
            t = totals[mode]
            t["programs"] += 1
            t["rebuilt"] += rebuild(listing, work) == image
            for offset, length, kind, reach in truth:
                if reach == "padding":
                    continue  # $FF fill says nothing about either listing
                t["bytes"] += length
                if kind == "code" and reach == "c":
                    # No instruction boundaries here: a byte inside a listed
                    # instruction counts.
                    hit = sum(in_code[offset:offset + length])
                    t["c"][0] += hit
                    t["c"][1] += length
                    t["right"] += hit
                elif kind == "code":
                    hit = (offset, length) in listed
                    t[reach][0] += length * hit
                    t[reach][1] += length
                    t["right"] += length * hit
                else:
                    kept = sum(1 for b in in_code[offset:offset + length] if not b)
                    t["data"] += length
                    t["data_kept"] += kept
                    t["right"] += kept
                    if reach == "inline":
                        t["inline"][0] += kept
                        t["inline"][1] += length
    return totals


def percent(part, whole):
    return 100.0 * part / whole if whole else 100.0


def main():
    quarnel = sys.argv[1]
    corpora = [a for a in sys.argv[2:] if not a.startswith("--")]
    totals = score(quarnel, corpora)
    print("%-6s %8s %10s %10s %10s %10s %10s %9s %9s" % (
        "mode", "bytes", "right %", "data prec", "direct", "table", "rts", "inline", "C code"))
    results = {}
    for mode, t in totals.items():
        r = {"right": percent(t["right"], t["bytes"]),
             "precision": percent(t["data_kept"], t["data"])}
        for reach in ("direct", "table", "rts", "inline", "c"):
            r[reach] = percent(*t[reach])
        results[mode] = r
        print("%-6s %8d %10.3f %10.3f %10.3f %10.3f %10.3f %9.3f %9.3f   rebuilt %d of %d" % (
            mode, t["bytes"], r["right"], r["precision"], r["direct"], r["table"], r["rts"],
            r["inline"], r["c"], t["rebuilt"], t["programs"]))
    print("data bytes: %d; code bytes direct %d, table %d, rts %d, C %d; inline data %d" % (
        totals["trace"]["data"], totals["trace"]["direct"][1], totals["trace"]["table"][1],
        totals["trace"]["rts"][1], totals["trace"]["c"][1], totals["trace"]["inline"][1]))
    if "--check" in sys.argv:
        trace, failed = results["trace"], False
        for key, floor in FLOORS.items():
            if trace[key] < floor:
                print("FAIL traced %s %.3f %% is below %.2f %%" % (key, trace[key], floor))
                failed = True
        if totals["trace"]["rebuilt"] != totals["trace"]["programs"] or \
                totals["sweep"]["rebuilt"] != totals["sweep"]["programs"]:
            print("FAIL a listing does not rebuild its ROM")
            failed = True
        sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
