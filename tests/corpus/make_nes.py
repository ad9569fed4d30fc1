#!/usr/bin/env python3
"""Writes NES programs whose every byte is known: one ca65 source per
mapper, a whole .nes file (header, banks, CHR) in one CODE segment.

    make_nes.py OUT_DIR [SEED]

The fixed bank holds the reset code, the NMI and IRQ handlers and the
bank switch; it calls into every switched bank after switching it in, the
way each mapper wants: UxROM through a bus-conflict table (by a JSR to a
switch routine and inline), MMC1 by five serial writes, MMC3 by its
select and data registers. Code in switched banks is reached only from
the fixed bank ("; @reach bank"). Built with the same ca65 and ld65
commands as a CA65 listing, so the listing's byte order is the file's.
"""
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_programs import Program  # noqa: E402

MAPPERS = {
    # name: (mapper, 16 KiB PRG units, 8 KiB CHR units, bank size, fixed)
    "nrom": (0, 2, 1, 0x8000, 1),
    "uxrom": (2, 8, 0, 0x4000, 1),
    "mmc1": (1, 8, 2, 0x4000, 1),
    "mmc3": (4, 8, 4, 0x2000, 2),
}


def pad(p, size, rng):
    """$FF up to `size` bytes of the current bank, as .byte rows."""
    p.emit("        .res $%X - (* - bank_start), $FF" % size)


def switch_code(p, mapper):
    p.emit("; @reach direct")
    p.emit("switch:")
    if mapper == 2:
        p.emit("        tay")
        p.emit("        sta bus_table,y")
    elif mapper == 1:
        for i in range(5):
            p.emit("        sta $E000")
            if i < 4:
                p.emit("        lsr a")
    elif mapper == 4:
        p.emit("        pha")
        p.emit("        lda #$06")
        p.emit("        sta $8000")
        p.emit("        pla")
        p.emit("        sta $8001")
    p.emit("        rts")


def make(name, rng):
    mapper, prg16, chr8, bank_size, fixed = MAPPERS[name]
    banks = prg16 * 0x4000 // bank_size
    p = Program(rng)
    p.later = []
    p.emit('.setcpu "6502"')
    p.emit("ptr = $10")
    p.emit("args = $12")
    p.emit(".byte $4E, $45, $53, $1A, $%02X, $%02X, $%02X, $%02X, 0, 0, 0, 0, 0, 0, 0, 0"
           % (prg16, chr8, (mapper & 15) << 4, mapper & 0xF0))
    entries = {}
    for bank in range(banks - fixed):
        p.emit(".org $8000")
        p.emit("bank_start .set *")
        p.routines = []
        for _ in range(rng.randint(3, 6)):
            p.routines.append(p.routine("bank"))
            if rng.random() < 0.6:
                p.data_block()
        p.emit_tables(8)
        entries[bank] = list(p.routines)
        pad(p, bank_size, rng)
    # The fixed bank(s), at the top of the address space.
    p.emit(".org $%04X" % (0x10000 - fixed * bank_size))
    p.emit("bank_start .set *")
    p.routines = []
    if mapper == 2:
        p.emit("bus_table: .byte %s" % ", ".join(str(i) for i in range(banks)))
    switch_code(p, mapper)
    for _ in range(3):
        p.routines.append(p.routine("direct"))
    p.emit_reset()
    for bank, names in entries.items():
        for entry in names:
            if mapper == 2 and rng.random() < 0.5:
                p.emit("        ldy #$%02X" % bank)
                p.emit("        lda #$%02X" % bank)
                p.emit("        sta bus_table,y")
            elif mapper == 4 and rng.random() < 0.5:
                p.emit("        lda #$06")
                p.emit("        sta $8000")
                p.emit("        lda #$%02X" % bank)
                p.emit("        sta $8001")
            else:
                p.emit("        lda #$%02X" % bank)
                p.emit("        jsr switch")
            p.emit("        jsr %s" % entry)
    for name in p.routines:
        p.emit("        jsr %s" % name)
    p.emit("        lda #$00")
    p.emit("        jsr switch")
    p.emit("        jmp main")
    p.data_block()
    p.emit("; @reach direct")
    p.emit("nmi:    rti")
    p.emit_tables(8)
    p.emit("        .res $FFFA - *, $FF")
    p.emit(".word nmi, reset, nmi")
    if chr8:
        p.emit(".res $%X, $55" % (chr8 * 0x2000))
    return "\n".join(p.lines) + "\n"


def main():
    out = sys.argv[1]
    seed = int(sys.argv[2]) if len(sys.argv) > 2 else 6502
    os.makedirs(out, exist_ok=True)
    for index, name in enumerate(sorted(MAPPERS)):
        rng = random.Random(seed * 100 + index)
        with open(os.path.join(out, "nes_%s.s" % name), "w") as f:
            f.write(make(name, rng))


if __name__ == "__main__":
    main()
