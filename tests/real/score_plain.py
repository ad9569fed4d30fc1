#!/usr/bin/env python3
"""Scores TRACE on plain 6502 programs built by cl65, against their debug file.

    score_plain.py QUARNEL [--check] [--keep DIR] [PROGRAM.s|PROGRAM.c ...]

Without programs: the small ca65 programs of tests/plain (built for the
C64 with c64-asm.cfg, a BASIC line whose SYS starts them) and Debian's
cc65 C samples that build alone, for c64, cx16, apple2 and sim6502 (those
whose cl65 is there). Each is built with -g and an ld65 debug file and a
map; a C file is first compiled to assembler with cc65 -g, so that its
instructions carry assembler line info too.

What each byte of the output file is:
- Our own modules (the program and, for C, its generated assembler) carry
  spans. A byte belongs to the smallest span a line refers to (a macro's
  inner line beats the line that invoked it, an assembler line beats the
  C line around it). A span with a data type (.byte, .word, .addr, text)
  is data; an untyped span whose source line is a directive (.res) is
  data; any other is one instruction: code, its length the span's.
- The runtime library has no spans: its modules' parts are taken from the
  map. RODATA and the executable header are data; CODE, STARTUP, ONCE and
  LOWCODE are counted apart as library code (by segment, so a table the
  library keeps in CODE counts there too), DATA (which holds code the
  library patches at run time) and fill between segments are not counted.

Quarnel lists each file with TRACE LABEL COMMENT ADDRESS CA65 (PRG for
load-address files, else START at the end of the header and ORG at its
address; R65C02 for the targets whose CPU is a 65C02). Printed per program and per set: code listed as code
(instructions listed at their own offset), library code bytes inside
listed instructions, data bytes inside listed instructions, and whether
the listing's build line rebuilds the bytes. With --check the run fails
when the set falls below the floors below or a listing does not rebuild.
"""
import glob
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "corpus"))
from score import quarnel_items  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
SAMPLES = "/usr/share/cc65/samples"
TARGETS = ["c64", "cx16", "apple2", "sim6502"]
PRG_TARGETS = {"c64", "cx16"}
CMOS_TARGETS = {"cx16", "apple2enh", "sim65c02"}
LIB_CODE = {"CODE", "STARTUP", "ONCE", "LOWCODE"}
LIB_DATA = {"RODATA", "EXEHDR"}
# Today's figures for the whole set, as a ratchet.
FLOORS = {"code": 99.6, "lib": 79.0, "data": 0.01}


def records(dbg_path):
    """{kind: [dict of fields]} of an ld65 debug file."""
    found = {}
    for line in open(dbg_path, encoding="latin-1"):
        kind, _, rest = line.rstrip("\n").partition("\t")
        fields = dict(re.findall(r'(\w+)=("[^"]*"|[^,]*)', rest))
        found.setdefault(kind, []).append({k: v.strip('"') for k, v in fields.items()})
    return found


def number(text):
    return int(text, 16) if text.startswith("0x") else int(text)


def source_line(work, files, file_id, line_number, cache={}):
    path = os.path.join(work, files[file_id])
    if path not in cache:
        cache[path] = open(path, encoding="latin-1").read().split("\n") if os.path.isfile(path) else []
    lines = cache[path]
    return lines[line_number - 1] if 0 < line_number <= len(lines) else ""


def is_directive(text):
    text = re.sub(r"^\s*[\w@]+:", "", text.split(";")[0]).strip()
    return text.startswith(".")


def own_truth(dbg, work, segs):
    """{file offset: (kind, length)} per own span: code or data."""
    files = {f["id"]: f["name"] for f in dbg.get("file", [])}
    spans = {s["id"]: s for s in dbg.get("span", [])}
    text_of = {}
    for line in dbg.get("line", []):
        if "span" not in line or line.get("type") == "1":
            continue
        for span_id in line["span"].split("+"):
            text_of.setdefault(span_id, (line["file"], int(line["line"])))
    best = {}
    for span_id, (file_id, line_number) in text_of.items():
        span = spans[span_id]
        seg = segs[span["seg"]]
        if "ooffs" not in seg:
            continue
        size = number(span["size"])
        offset = number(seg["ooffs"]) + number(span["start"])
        if "type" in span or is_directive(source_line(work, files, file_id, line_number)):
            kind = "data"
        else:
            kind = "code"
        for byte in range(offset, offset + size):
            if byte not in best or best[byte][2] > size:
                best[byte] = (offset, kind, size)
    return best


def library_truth(map_path, segs, own):
    """{file offset: kind} for the library's parts, from the map."""
    by_name = {s["name"]: s for s in segs.values() if "ooffs" in s}
    kinds, module = {}, ""
    for line in open(map_path, encoding="latin-1"):
        if line.startswith("Segment list"):
            break
        if not line.startswith(" ") and line.strip():
            module = line.strip()
            continue
        found = re.match(r"\s+(\w+)\s+Offs=([0-9A-F]+)\s+Size=([0-9A-F]+)", line)
        if not found or ".lib(" not in module or found.group(1) not in by_name:
            continue
        name = found.group(1)
        kind = "lib" if name in LIB_CODE else "data" if name in LIB_DATA else None
        start = number(by_name[name]["ooffs"]) + int(found.group(2), 16)
        for byte in range(start, start + int(found.group(3), 16)):
            if kind and byte not in own:
                kinds[byte] = kind
    return kinds


def build(source, target, work):
    """(binary path, dbg path, map path) or None when it does not build."""
    stem = "%s.%s" % (os.path.splitext(os.path.basename(source))[0], target)
    binary, dbg, map_path = stem + ".bin", stem + ".dbg", stem + ".map"
    if source.endswith(".c"):
        asm = stem + ".s"
        if subprocess.run(["cc65", "-g", "-O", "-t", target, source, "-o", asm],
                          capture_output=True, cwd=work).returncode != 0:
            return None
        command = ["cl65", "-t", target]
    else:
        # cl65 leaves its object file beside the source: build from a copy.
        asm = stem + ".s"
        shutil.copyfile(source, os.path.join(work, asm))
        command = ["cl65", "-t", target, "-C", "%s-asm.cfg" % target, "-u", "__EXEHDR__"]
    command += ["-g", "-Wl", "--dbgfile," + dbg, "-m", map_path, "-o", binary, asm]
    if subprocess.run(command, capture_output=True, cwd=work).returncode != 0:
        return None
    binary, dbg, map_path = (os.path.join(work, n) for n in (binary, dbg, map_path))
    return binary, dbg, map_path


def listing_range(target, segs, size):
    """Keywords that list the file's code part."""
    cpu = ["R65C02"] if target in CMOS_TARGETS else []
    if target in PRG_TARGETS:
        return ["PRG"] + cpu, 0
    header = [s for s in segs.values() if s["name"] == "EXEHDR" and "ooffs" in s]
    start = max((number(s["ooffs"]) + number(s["size"]) for s in header), default=0)
    at = [s for s in segs.values() if "ooffs" in s and number(s["ooffs"]) == start and number(s["size"])]
    origin = min(number(s["start"]) for s in at)
    return ["START", "%X" % start, "FINISH", "%X" % size, "ORG", "%X" % origin] + cpu, start


def score(quarnel, source, target, work, keep):
    built = build(source, target, work)
    if not built:
        return None
    binary, dbg_path, map_path = built
    data_bytes = open(binary, "rb").read()
    dbg = records(dbg_path)
    segs = {s["id"]: s for s in dbg.get("seg", [])}
    own = own_truth(dbg, work, segs)
    library = library_truth(map_path, segs, own)
    keywords, first = listing_range(target, segs, len(data_bytes))
    out = os.path.join(work, "listing.s")
    subprocess.run([quarnel, "ROM", binary] + keywords +
                   ["TRACE", "LABEL", "COMMENT", "ADDRESS", "CA65", "OUT", out],
                   check=True, capture_output=True)
    listing = open(out, "rb").read()
    if keep:
        shutil.copyfile(out, os.path.join(keep, os.path.basename(binary)[:-4] + ".s"))
    items = quarnel_items(listing, len(data_bytes))
    starts = {offset for offset, _, kind in items if kind == "code"}
    as_code = set()
    for offset, length, kind in items:
        if kind == "code":
            as_code.update(range(offset, offset + length))
    instructions = {start: size for start, kind, size in own.values() if kind == "code"}
    own_data = {b for b, (_, kind, _) in own.items() if kind == "data"}
    data = own_data | {b for b, kind in library.items() if kind == "data"}
    lib = {b for b, kind in library.items() if kind == "lib"}
    build_line = listing.split(b"\r\n")[0][2:].decode()
    rebuilt_name = re.search(r"-o (\S+)$", build_line).group(1)
    for stale in glob.glob(os.path.join(work, "*.rebuilt.bin")):
        os.remove(stale)
    done = subprocess.run(["sh", "-c", build_line], cwd=work, capture_output=True)
    rebuilt = os.path.join(work, rebuilt_name)
    same = (done.returncode == 0 and os.path.exists(rebuilt) and
            open(rebuilt, "rb").read() in (data_bytes, data_bytes[first:]))
    figures = {
        "code": (sum(n for a, n in instructions.items() if a in starts), sum(instructions.values())),
        "lib": (len(lib & as_code), len(lib)),
        "data": (len(data & as_code), len(data)),
        "same": same,
    }
    name = "%s (%s)" % (os.path.basename(source), target)
    print("%-24s %s" % (name, describe(figures)))
    return figures


def describe(f):
    return "code %s, library code %s, data as code %s, rebuilds %s" % (
        share(*f["code"]), share(*f["lib"]), share(*f["data"], digits=3),
        "yes" if f["same"] else "NO")


def share(part, whole, digits=2):
    value = 100.0 * part / whole if whole else 100.0 * (part == 0)
    return "%.*f %% (%d of %d)" % (digits, value, part, whole)


def default_programs():
    own = sorted(glob.glob(os.path.join(HERE, "..", "plain", "*.s")))
    cases = [(os.path.abspath(p), "c64") for p in own]
    samples = sorted(glob.glob(os.path.join(SAMPLES, "*.c")))
    for target in TARGETS:
        cases += [(p, target) for p in samples]
    return cases


def main():
    arguments = sys.argv[1:]
    check = "--check" in arguments
    arguments = [a for a in arguments if a != "--check"]
    keep = None
    if "--keep" in arguments:
        at = arguments.index("--keep")
        keep = arguments[at + 1]
        del arguments[at:at + 2]
        os.makedirs(keep, exist_ok=True)
    quarnel = os.path.abspath(arguments[0])
    if not shutil.which("cl65"):
        print("no cl65: nothing scored")
        return
    cases = [(os.path.abspath(p), "c64") for p in arguments[1:]] or default_programs()
    total = {"code": [0, 0], "lib": [0, 0], "data": [0, 0], "same": True}
    with tempfile.TemporaryDirectory() as work:
        for source, target in cases:
            # A C sample that needs more than the library (a driver, a
            # resource) does not build alone and is left out.
            figures = score(quarnel, source, target, work, keep)
            if figures is None:
                continue
            for key in ("code", "lib", "data"):
                total[key][0] += figures[key][0]
                total[key][1] += figures[key][1]
            total["same"] &= figures["same"]
    print("%-24s %s" % ("set", describe(total)))
    failed = (not total["same"] or
              100.0 * total["code"][0] / max(total["code"][1], 1) < FLOORS["code"] or
              100.0 * total["lib"][0] / max(total["lib"][1], 1) < FLOORS["lib"] or
              100.0 * total["data"][0] / max(total["data"][1], 1) > FLOORS["data"])
    if check and failed:
        sys.exit(1)


if __name__ == "__main__":
    main()
