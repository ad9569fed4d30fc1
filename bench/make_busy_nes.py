#!/usr/bin/env python3
"""Writes a 512 KiB UxROM file whose program never waits: the worst case
for the run before tracing, which spends its whole budget on it.

    make_busy_nes.py OUT
The PRG is pseudo-random bytes; every bank starts with RTS, and the last
bank's reset code switches banks and calls each one for ever.
"""
import random
import sys

BANKS = 32
random.seed(5)
prg = bytearray(random.getrandbits(8) for _ in range(BANKS * 0x4000))
for bank in range(BANKS):
    prg[bank * 0x4000] = 0x60
last = (BANKS - 1) * 0x4000
# SEI; loop: INC $00; LDA $00; AND #$0F; STA $8000; JSR $8000; JMP loop
code = [0x78, 0xE6, 0x00, 0xA5, 0x00, 0x29, 0x0F, 0x8D, 0x00, 0x80,
        0x20, 0x00, 0x80, 0x4C, 0x01, 0xC0]
prg[last:last + len(code)] = bytes(code)
prg[-6:] = bytes([0x00, 0xC0, 0x00, 0xC0, 0x00, 0xC0])
header = bytes([0x4E, 0x45, 0x53, 0x1A, BANKS, 0, 0x20, 0] + [0] * 8)
with open(sys.argv[1], "wb") as f:
    f.write(header + prg)
