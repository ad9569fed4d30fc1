#!/usr/bin/env python3
"""Scores whole NES files (make_nes.py) listed with NES TRACE.

    score_nes.py QUARNEL NES_SOURCE_DIR [--check]

For each program: the truth per file offset from its ca65 listing (bytes
in listing order are the file's), then three listings with NES TRACE LABEL
COMMENT ADDRESS CA65: without a log, with an FCEUX log and with a Mesen
CDLv2 log written from the truth, the last also with a Mesen label file.
Printed: data precision, code recall in the fixed bank ("direct") and in
the switched banks ("bank", reached only from the fixed bank), agreement
with every byte a log marks, and whether every listing rebuilds the file.
With --check the run fails below the floors (precision 99.5 %, switched
banks 95 %, logs 100 %) or when a file does not rebuild.
"""
import os
import re
import struct
import subprocess
import sys
import tempfile
import zlib

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from score import quarnel_items, rebuild, LINK  # noqa: E402


def truth_of(listing_path):
    """Per byte: (kind, reach), in file order; padding and CHR left out."""
    truth, reach, kind, statement_reach = [], "direct", None, "direct"
    for line in open(listing_path, encoding="latin-1"):
        line = line.rstrip("\n")
        if len(line) < 24 or not re.match(r"[0-9A-F]{6}", line):
            continue
        count = len(line[11:23].split())
        source = line[24:].split(";")[0].strip()
        marker = re.search(r"; @reach (\w+)", line)
        if marker:
            reach = marker.group(1)
        text = re.sub(r"^[\w@]+:\s*", "", source)
        if text:
            word = text.split()[0].lower()
            kind = "data" if word.startswith(".") else "code"
            statement_reach = "padding" if word == ".res" else reach
        truth.extend([(kind, statement_reach)] * count)
    return truth


def main():
    quarnel, corpus = sys.argv[1], sys.argv[2]
    work = tempfile.mkdtemp(prefix="quarnel-nes.")
    rows, failed = [], False
    for name in sorted(os.listdir(corpus)):
        if not name.endswith(".s"):
            continue
        stem = os.path.join(work, name[:-2])
        subprocess.run(["ca65", "-l", stem + ".lst", "--list-bytes", "0",
                        os.path.join(corpus, name), "-o", stem + ".o"], check=True)
        subprocess.run(["ld65", "-t", "none"] + LINK + [stem + ".o", "-o", stem + ".nes"], check=True)
        rom = open(stem + ".nes", "rb").read()
        truth = truth_of(stem + ".lst")
        prg_first, prg_size = 16, rom[4] * 0x4000
        chr_size = rom[5] * 0x2000
        flags = bytearray(prg_size + chr_size)
        for offset in range(prg_size):
            kind, reach = truth[prg_first + offset]
            flags[offset] = 1 if kind == "code" else (2 if reach != "padding" else 0)
        with open(stem + ".fceux.cdl", "wb") as f:
            f.write(flags)
        with open(stem + ".mesen.cdl", "wb") as f:
            f.write(b"CDLv2" + struct.pack("<I", zlib.crc32(rom[16:])) + flags)
        with open(stem + ".mlb", "w") as f:
            f.write("P:0000:first_byte:where PRG begins\nR:0010:ptr\n")
        for mode, extra in (("trace", []), ("fceux", ["CDL", stem + ".fceux.cdl"]),
                            ("mesen", ["CDL", stem + ".mesen.cdl", "SYMBOLS", stem + ".mlb"])):
            out = stem + ".q.s"
            run = subprocess.run([quarnel, "ROM", stem + ".nes", "NES", "TRACE", "LABEL",
                                  "COMMENT", "ADDRESS", "CA65", "OUT", out] + extra,
                                 capture_output=True)
            if run.returncode != 0:
                print("FAIL %s %s: %s" % (name, mode, run.stderr.decode()[:300]))
                failed = True
                continue
            listing = open(out, "rb").read()
            in_code = bytearray(len(rom))
            starts = set()
            for offset, length, kind in quarnel_items(listing, len(rom)):
                if kind == "code":
                    in_code[offset:offset + length] = b"\x01" * length
                    starts.add(offset)
            counts = {"data": [0, 0], "direct": [0, 0], "bank": [0, 0], "log": [0, 0]}
            for offset, (kind, reach) in enumerate(truth[:len(rom)]):
                if reach == "padding":
                    continue
                if kind == "data":
                    counts["data"][0] += not in_code[offset]
                    counts["data"][1] += 1
                elif reach in counts:
                    counts[reach][0] += in_code[offset]
                    counts[reach][1] += 1
                if mode != "trace" and prg_first <= offset < prg_first + prg_size:
                    logged = flags[offset - prg_first]
                    if logged:
                        counts["log"][0] += (logged == 1) == bool(in_code[offset])
                        counts["log"][1] += 1
            rebuilt = rebuild(listing, work) == rom
            named = b"first_byte:" in listing if mode == "mesen" else True
            row = [name, mode] + [100.0 * a / b if b else 100.0 for a, b in
                                  (counts["data"], counts["direct"], counts["bank"], counts["log"])]
            rows.append(row + [rebuilt and named])
    print("%-14s %-6s %10s %10s %10s %10s %8s" % ("file", "log", "data prec", "direct", "bank", "log agree", "rebuilt"))
    for row in rows:
        print("%-14s %-6s %10.3f %10.3f %10.3f %10.3f %8s" % tuple(row))
        if "--check" in sys.argv and (row[2] < 99.5 or row[4] < 95.0 or row[5] < 100.0 or not row[6]):
            failed = True
    if "--check" in sys.argv:
        sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
