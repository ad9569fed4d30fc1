#!/usr/bin/env python3
"""Random lines of the original keywords against a model of their listings.

    plain_keywords.py QUARNEL [CASES]

The keywords ROM, OUT, R6502, DATA, LABEL, COMMENT, ADDRESS, ORG, START
and FINISH write exactly the bytes the model below writes; no keyword
added since may change them. A failure prints the command line and the
first differing byte.
"""
import os
import random
import subprocess
import sys
import tempfile

quarnel = sys.argv[1]
cases = int(sys.argv[2]) if len(sys.argv) > 2 else 300
# Under sanitizers each run is slower and what counts is that it runs
# clean: fewer lines.
if os.environ.get("QUARNEL_SANITIZED") == "1":
    cases = min(cases, 150)
work = tempfile.mkdtemp(prefix="plain-keywords.")

# (opcodes, class): the documented NMOS set; every other byte is illegal.
CLASSES = [
    ("00 08 0A 18 28 2A 38 48 4A 58 68 6A 78 88 8A 98 9A A8 AA B8 BA C8 CA "
     "D8 E8 EA F8", "implied"),
    ("40 60", "return"),
    ("09 29 49 69 A0 A2 A9 C0 C9 E0 E9", "immediate"),
    ("05 06 24 25 26 45 46 65 66 84 85 86 A4 A5 A6 C4 C5 C6 E4 E5 E6", "zp"),
    ("15 16 35 36 55 56 75 76 94 95 B4 B5 D5 D6 F5 F6", "zpx"),
    ("96 B6", "zpy"),
    ("01 21 41 61 81 A1 C1 E1", "indx"),
    ("11 31 51 71 91 B1 D1 F1", "indy"),
    ("10 30 50 70 90 B0 D0 F0", "relative"),
    ("0D 0E 2C 2D 2E 4D 4E 6D 6E 8C 8D 8E AC AD AE CC CD CE EC ED EE", "abs"),
    ("1D 1E 3D 3E 5D 5E 7D 7E 9D BC BD DD DE FD FE", "absx"),
    ("19 39 59 79 99 B9 BE D9 F9", "absy"),
    ("20", "sub"),
    ("4C 6C", "jump"),
]
CLASS_OF = {int(op, 16): kind for ops, kind in CLASSES for op in ops.split()}
MNEMONICS = (
    "BRK ORA ... ... ... ORA ASL ... PHP ORA ASL ... ... ORA ASL ... "
    "BPL ORA ... ... ... ORA ASL ... CLC ORA ... ... ... ORA ASL ... "
    "JSR AND ... ... BIT AND ROL ... PLP AND ROL ... BIT AND ROL ... "
    "BMI AND ... ... ... AND ROL ... SEC AND ... ... ... AND ROL ... "
    "RTI EOR ... ... ... EOR LSR ... PHA EOR LSR ... JMP EOR LSR ... "
    "BVC EOR ... ... ... EOR LSR ... CLI EOR ... ... ... EOR LSR ... "
    "RTS ADC ... ... ... ADC ROR ... PLA ADC ROR ... JMP ADC ROR ... "
    "BVS ADC ... ... ... ADC ROR ... SEI ADC ... ... ... ADC ROR ... "
    "... STA ... ... STY STA STX ... DEY ... TXA ... STY STA STX ... "
    "BCC STA ... ... STY STA STX ... TYA STA TXS ... ... STA ... ... "
    "LDY LDA LDX ... LDY LDA LDX ... TAY LDA TAX ... LDY LDA LDX ... "
    "BCS LDA ... ... LDY LDA LDX ... CLV LDA TSX ... LDY LDA LDX ... "
    "CPY CMP ... ... CPY CMP DEC ... INY CMP DEX ... CPY CMP DEC ... "
    "BNE CMP ... ... ... CMP DEC ... CLD CMP ... ... ... CMP DEC ... "
    "CPX SBC ... ... CPX SBC INC ... INX SBC NOP ... CPX SBC INC ... "
    "BEQ SBC ... ... ... SBC INC ... SED SBC ... ... ... SBC INC ...").split()
LENGTH = {"implied": 1, "return": 1, "immediate": 2, "zp": 2, "zpx": 2,
          "zpy": 2, "indx": 2, "indy": 2, "relative": 2, "abs": 3,
          "absx": 3, "absy": 3, "sub": 3, "jump": 3, "illegal": 1}
TEXT = {"immediate": "%s #$%02X", "zp": "%s $%04X", "zpx": "%s $%02X,X",
        "zpy": "%s $%04X,Y", "indx": "%s ($%02X,X)", "indy": "%s ($%02X),Y",
        "relative": "%s $%04X", "abs": "%s $%04X", "absx": "%s $%04X,X",
        "absy": "%s $%04X,Y", "sub": "%s $%04X", "jump": "%s $%04X"}
LABELLED = {"relative": "%s BRANCH%04X", "sub": "%s SUB%04X",
            "jump": "%s JUMP%04X"}
SEPARATOR = {"implied": "\t\t\t\t\t;; ", "return": "\t\t\t\t\t;; ",
             "relative": "\t\t;; ", "jump": "\t\t;; "}


def kind_of(opcode):
    return CLASS_OF.get(opcode, "illegal")


def branch_target(address, offset):
    return (address + 2 + (offset - 256 if offset > 127 else offset)) & 0xFFFFFFFF


def targets(image, start, finish, org):
    found = {"sub": set(), "jump": set(), "relative": set()}
    position, address = start, org
    while position < finish:
        kind = kind_of(image[position])
        if kind == "relative":
            found[kind].add(branch_target(address, image[position + 1]))
        elif kind in ("sub", "jump"):
            found[kind].add(image[position + 1] | image[position + 2] << 8)
        position += LENGTH[kind]
        address += LENGTH[kind]
    return found


def list_code(image, start, finish, org, labels, comments, addresses):
    out = ["\r\n\r\n#org $%04X, $%08X" % (org, start)]
    if comments:
        out.append("\t\t\t;; ")
    found = targets(image, start, finish, org) if labels else None
    position, address, previous = start, org, 0
    while position < finish:
        opcode = image[position]
        kind = kind_of(opcode)
        labelled = False
        if labels:
            if address in found["sub"]:
                out.append(("\r\n" if previous == 0x60 else "\r\n\r\n") +
                           "#org $%04X, $%08X" % (address, position))
                if comments:
                    out.append("\t\t\t;; ")
                out.append("\r\nSUB%04X:\t" % address)
                labelled = True
            for kind_name, prefix in (("relative", "BRANCH"), ("jump", "JUMP")):
                if address in found[kind_name]:
                    out.append("\r\n%s%04X:\t" % (prefix, address))
                    labelled = True
        if not labelled:
            out.append("\r\n\t\t\t")
        mnemonic = MNEMONICS[opcode]
        if kind == "illegal":
            out.append("#byte $%02X" % opcode)
        elif kind in ("implied", "return"):
            out.append(mnemonic)
        else:
            value = image[position + 1]
            if kind in ("abs", "absx", "absy", "sub", "jump"):
                value |= image[position + 2] << 8
            if kind == "relative":
                value = branch_target(address, value)
            form = LABELLED[kind] if labels and kind in LABELLED else TEXT[kind]
            if opcode == 0x6C:  # JMP (ptr) keeps its brackets
                form = form.replace(" ", " (", 1) + ")"
            out.append(form % (mnemonic, value))
        if kind == "illegal":
            out.append("\t\t\t;; %04X %08X\t;; Illegal Opcode" % (address, position)
                       if addresses else "\t\t\t;; Illegal Opcode")
        else:
            if comments:
                out.append(SEPARATOR.get(kind, "\t\t\t;; "))
            if addresses:
                out.append("%04X %08X\t;; " % (address, position))
            if kind == "return":
                out.append("\r\n")
        position += LENGTH[kind]
        address += LENGTH[kind]
        previous = opcode
    return "".join(out).encode("latin-1")


def list_data(image, start, finish, org):
    out = ["\r\n#org $%04X, $%08X, $%02X" % (org, start, (finish - start) & 0xFFFFFFFF),
           "\t\t;; \r\n"]
    for position in range(start, finish):
        out.append("\t\t\t#byte $%02X\t\t\t;; %04X %08X\t;; \r\n" %
                   (image[position], org + position - start, position))
    return "".join(out).encode("latin-1")


def spelled(value, generator):
    forms = ["%X", "%x", "0x%X", "%Xh"]
    return generator.choice(forms) % value


def one_case(generator, number):
    size = generator.randrange(3, 700)
    image = bytes(generator.getrandbits(8) for _ in range(size))
    # Ranges inside the image, with room for the last instruction's operand
    # (what a listing writes past the image is a choice of its own).
    start = generator.randrange(0, size - 2)
    finish = generator.choice([generator.randrange(start, size - 1),
                               generator.randrange(0, start + 1), start])
    org = generator.choice([0, 0x8000, 0xC000, 0xFFF0, generator.getrandbits(16),
                            generator.getrandbits(32) & 0xFFFFFF00])
    flags = [f for f in ("LABEL", "COMMENT", "ADDRESS", "DATA", "R6502")
             if generator.random() < 0.4]
    words = flags + ["ORG", spelled(org, generator)]
    if start or generator.random() < 0.5:
        words += ["START", spelled(start, generator)]
    if finish or generator.random() < 0.5:
        words += ["FINISH", spelled(finish, generator)]
    pairs = [words[i:i + 2] if words[i] in ("ORG", "START", "FINISH") else [words[i]]
             for i in range(len(words)) if i == 0 or words[i - 1] not in
             ("ORG", "START", "FINISH")]
    generator.shuffle(pairs)
    line = [w.lower() if generator.random() < 0.2 else w for p in pairs for w in p]
    rom, out = os.path.join(work, "rom.bin"), os.path.join(work, "rom.s")
    with open(rom, "wb") as f:
        f.write(image)
    if os.path.exists(out):
        os.remove(out)
    args = ["ROM", rom] + line + ["OUT", out]
    run = subprocess.run([quarnel] + args, capture_output=True)
    if "DATA" in flags:
        expected = list_data(image, start, finish, org)
    else:
        expected = list_code(image, start, finish, org, "LABEL" in flags,
                             "COMMENT" in flags or "ADDRESS" in flags,
                             "ADDRESS" in flags)
    got = open(out, "rb").read() if os.path.exists(out) else b""
    if run.returncode == 0 and got == expected:
        return True
    first = next((i for i in range(min(len(got), len(expected)))
                  if got[i] != expected[i]), min(len(got), len(expected)))
    print("FAIL case %d: %s\n  exit %d; %d bytes written, %d expected; first "
          "difference at %d: %r against %r" %
          (number, " ".join(args[2:]), run.returncode, len(got), len(expected),
           first, got[first:first + 40], expected[first:first + 40]))
    return False


generator = random.Random(4021)
failures = sum(not one_case(generator, n) for n in range(cases))
print("%d of %d keyword lines differ" % (failures, cases) if failures
      else "all %d keyword lines write the expected bytes" % cases)
sys.exit(1 if failures else 0)
