#!/usr/bin/env python3
"""Writes the code/data corpus: 6502 programs in ca65 source whose every
byte is known to be code or data.

    make_programs.py OUT_DIR [COUNT] [SEED]

Each program is a 32 KiB ROM at $8000 with its vectors at $FFFA, built of
the idioms a tracer meets in real ROMs: reset code, NMI and IRQ handlers,
subroutines with loops and branches, tables read by LDA table,X and
(ptr),Y, strings, data between routines and right before them, JMP (ptr)
dispatch through word and split tables, RTS-trick tables, a JSR to a
dispatcher, a dispatcher given its table in X and Y, inline data after JSR (a zero-terminated string, also
written by a routine that waits on a status port between bytes; fixed
arguments), a jump table of words after JSR, branches always taken after
CLC or LDA #0 with data behind them, and $FF padding. Routines say how
they are reached with a "; @reach direct|table|rts" line; score.py reads
those and the ca65 listing.
"""
import os
import random
import sys

SAFE = [
    "lda #${:02X}", "ldx #${:02X}", "ldy #${:02X}", "lda ${:02X}", "sta ${:02X}",
    "lda $0{:03X}", "sta $0{:03X}", "inc ${:02X}", "dec ${:02X}", "adc #${:02X}",
    "and #${:02X}", "ora #${:02X}", "eor #${:02X}", "cmp #${:02X}", "cpx #${:02X}",
    "asl a", "lsr a", "rol a", "ror a", "inx", "iny", "dex", "dey", "tax", "txa",
    "tay", "tya", "clc", "sec", "nop", "sta $0{:03X},x", "lda ${:02X},x",
    "lda (${:02X}),y", "sta (${:02X}),y", "bit ${:02X}",
]


class Program:
    def __init__(self, rng):
        self.rng = rng
        self.lines = []
        self.counter = 0
        self.routines = []      # names callable with JSR
        self.pending = []       # (name, how reached, body writer)

    def label(self, stem):
        self.counter += 1
        return "%s%d" % (stem, self.counter)

    def emit(self, text):
        self.lines.append(text)

    def body(self, calls=True):
        """A few instructions with a loop or a forward branch."""
        rng = self.rng
        for _ in range(rng.randint(2, 12)):
            choice = rng.random()
            if choice < 0.12 and calls and self.routines:
                self.emit("        jsr %s" % rng.choice(self.routines))
            elif choice < 0.22:
                skip = self.label("skip")
                branch = rng.choice(["beq", "bne", "bcc", "bcs", "bmi", "bpl"])
                # A flag the code cannot know, so both ways are live.
                self.emit("        %s $%02X" % ("cmp" if branch[1] == "c" else "lda", rng.randint(0, 0x7F)))
                self.emit("        %s %s" % (branch, skip))
                for _ in range(rng.randint(1, 4)):
                    self.emit("        " + rng.choice(SAFE).format(rng.randint(0, 0x7F)))
                self.emit("%s:" % skip)
            elif choice < 0.30:
                loop = self.label("loop")
                self.emit("        ldx #$%02X" % rng.randint(1, 8))
                self.emit("%s:" % loop)
                self.emit("        " + rng.choice(SAFE[:5]).format(rng.randint(0, 0x7F)))
                self.emit("        dex")
                self.emit("        bne %s" % loop)
            else:
                self.emit("        " + rng.choice(SAFE).format(rng.randint(0, 0x7F)))

    def data_block(self):
        rng = self.rng
        kind = rng.random()
        name = self.label("data")
        if kind < 0.4:
            values = [rng.randint(0, 255) for _ in range(rng.randint(3, 48))]
        elif kind < 0.7:
            text = "".join(rng.choice("ABCDEFGHIJKLMNOPQRSTUVWXYZ !") for _ in range(rng.randint(3, 20)))
            self.emit('%s: .byte "%s", 0' % (name, text))
            return name
        else:
            values = [rng.choice([0, 0xFF, 0x20, 0x4C, 0x60, 0xA9, 0x8D, 0xEA]) for _ in range(rng.randint(4, 32))]
        for i in range(0, len(values), 8):
            prefix = name + ":" if i == 0 else ""
            self.emit("%s .byte %s" % (prefix, ", ".join("$%02X" % v for v in values[i:i + 8])))
        return name

    def routine(self, reach, ending="rts"):
        name = self.label("sub")
        self.emit("; @reach %s" % reach)
        self.emit("%s:" % name)
        self.body()
        if self.rng.random() < 0.4:
            table = self.data_block_later()
            self.emit("        ldx #$%02X" % self.rng.randint(0, 3))
            self.emit("        lda %s,x" % table)
        self.emit("        " + ending)
        return name

    def emit_tables(self, count=None):
        """The tables routines read by LDA table,X, that were put off."""
        for name in self.later:
            size = count or self.rng.randint(4, 16)
            values = [self.rng.randint(0, 255) for _ in range(size)]
            self.emit("%s: .byte %s" % (name, ", ".join("$%02X" % v for v in values)))
        self.later = []

    def emit_reset(self):
        """The reset routine's start, up to the main loop's label."""
        self.emit("; @reach direct")
        self.emit("reset:  sei")
        self.emit("        cld")
        self.emit("        ldx #$FF")
        self.emit("        txs")
        self.emit("main:")

    def data_block_later(self):
        name = self.label("table")
        self.later.append(name)
        return name


def make(rng):
    p = Program(rng)
    p.later = []
    p.emit(".setcpu \"6502\"")
    p.emit("ptr = $10")
    p.emit("args = $12")
    p.emit(".org $8000")
    # Leaf routines first, so later ones can call them.
    for _ in range(rng.randint(4, 8)):
        p.routines.append(p.routine("direct"))
        if rng.random() < 0.5:
            p.data_block()
    # Tables read by LDA table,X live between routines.
    p.emit_tables()

    # Inline data after JSR: a zero-terminated string, read through the
    # return address, which the routine moves past it.
    p.emit("; @reach direct")
    p.emit("print:  pla")
    p.emit("        sta ptr")
    p.emit("        pla")
    p.emit("        sta ptr+1")
    p.emit("        ldy #$00")
    p.emit("print_next:")
    p.emit("        iny")
    p.emit("        lda (ptr),y")
    p.emit("        beq print_done")
    p.emit("        sta $2007")
    p.emit("        bne print_next")
    p.emit("print_done:")
    p.emit("        tya")
    p.emit("        clc")
    p.emit("        adc ptr")
    p.emit("        sta ptr")
    p.emit("        lda ptr+1")
    p.emit("        adc #$00")
    p.emit("        pha")
    p.emit("        lda ptr")
    p.emit("        pha")
    p.emit("        rts")
    # The same, waiting on a status port before each byte.
    port = rng.choice(["$2002", "$4016", "$5000", "$6001", "$0300"])
    wait = rng.choice([["lda %s" % port, "and #$80", "beq print_wait_poll"],
                       ["bit %s" % port, "bpl print_wait_poll"],
                       ["lda %s" % port, "lsr a", "bcc print_wait_poll"]])
    p.emit("; @reach direct")
    p.emit("print_wait:")
    p.emit("        pla")
    p.emit("        sta ptr")
    p.emit("        pla")
    p.emit("        sta ptr+1")
    p.emit("        ldy #$00")
    p.emit("print_wait_next:")
    p.emit("        iny")
    p.emit("print_wait_poll:")
    for line in wait:
        p.emit("        " + line)
    p.emit("        lda (ptr),y")
    p.emit("        beq print_wait_done")
    p.emit("        sta $2007")
    p.emit("        jmp print_wait_next")
    p.emit("print_wait_done:")
    p.emit("        tya")
    p.emit("        clc")
    p.emit("        adc ptr")
    p.emit("        tax")
    p.emit("        lda ptr+1")
    p.emit("        adc #$00")
    p.emit("        pha")
    p.emit("        txa")
    p.emit("        pha")
    p.emit("        rts")
    # Two bytes of arguments after JSR, returned past through JMP (ptr).
    p.emit("; @reach direct")
    p.emit("setxy:  pla")
    p.emit("        sta ptr")
    p.emit("        pla")
    p.emit("        sta ptr+1")
    p.emit("        ldy #$01")
    p.emit("        lda (ptr),y")
    p.emit("        sta args")
    p.emit("        iny")
    p.emit("        lda (ptr),y")
    p.emit("        sta args+1")
    p.emit("        lda ptr")
    p.emit("        clc")
    p.emit("        adc #$03")
    p.emit("        sta ptr")
    p.emit("        lda ptr+1")
    p.emit("        adc #$00")
    p.emit("        sta ptr+1")
    p.emit("        jmp (ptr)")
    # A dispatcher through a table of words behind the JSR (index in A).
    p.emit("; @reach direct")
    p.emit("engine: asl a")
    p.emit("        tay")
    p.emit("        pla")
    p.emit("        sta ptr")
    p.emit("        pla")
    p.emit("        sta ptr+1")
    p.emit("        iny")
    p.emit("        lda (ptr),y")
    p.emit("        sta args")
    p.emit("        iny")
    p.emit("        lda (ptr),y")
    p.emit("        sta args+1")
    p.emit("        jmp (args)")

    # Routines reached only through tables.
    def table_routines(reach, count):
        names = []
        for _ in range(count):
            names.append(p.routine(reach))
            if rng.random() < 0.3:
                p.data_block()
        return names

    word_targets = table_routines("table", rng.randint(2, 6))
    split_targets = table_routines("table", rng.randint(2, 6))
    rts_targets = table_routines("rts", rng.randint(2, 6))
    rts_word_targets = table_routines("rts", rng.randint(2, 5))
    engine_targets = table_routines("table", rng.randint(2, 5))
    jsr_dispatch_targets = table_routines("table", rng.randint(2, 4))
    given_targets = table_routines("table", rng.randint(2, 6))

    # The dispatchers, each with its table right before or after it.
    p.emit("word_table: .word %s" % ", ".join(word_targets))
    p.emit("; @reach direct")
    p.emit("word_dispatch:")
    p.emit("        asl a")
    p.emit("        tax")
    p.emit("        lda word_table,x")
    p.emit("        sta ptr")
    p.emit("        lda word_table+1,x")
    p.emit("        sta ptr+1")
    p.emit("        jmp (ptr)")
    p.emit("; @reach direct")
    p.emit("split_dispatch:")
    p.emit("        tay")
    p.emit("        lda split_lo,y")
    p.emit("        sta ptr")
    p.emit("        lda split_hi,y")
    p.emit("        sta ptr+1")
    p.emit("        jmp (ptr)")
    p.emit("split_lo: .lobytes %s" % ", ".join(split_targets))
    p.emit("split_hi: .hibytes %s" % ", ".join(split_targets))
    p.emit("; @reach direct")
    p.emit("rts_dispatch:")
    p.emit("        tax")
    p.emit("        lda rts_hi,x")
    p.emit("        pha")
    p.emit("        lda rts_lo,x")
    p.emit("        pha")
    p.emit("        rts")
    p.emit("rts_lo: .lobytes %s" % ", ".join(n + "-1" for n in rts_targets))
    p.emit("rts_hi: .hibytes %s" % ", ".join(n + "-1" for n in rts_targets))
    p.emit("rts_words: .word %s" % ", ".join(n + "-1" for n in rts_word_targets))
    p.emit("; @reach direct")
    p.emit("rts_word_dispatch:")
    p.emit("        asl a")
    p.emit("        tax")
    p.emit("        lda rts_words+1,x")
    p.emit("        pha")
    p.emit("        lda rts_words,x")
    p.emit("        pha")
    p.emit("        rts")
    # A routine that dispatches, reached by JSR with the index in A.
    p.emit("jsr_table: .word %s" % ", ".join(jsr_dispatch_targets))
    p.emit("; @reach direct")
    p.emit("jsr_dispatch:")
    p.emit("        asl a")
    p.emit("        tax")
    p.emit("        lda jsr_table,x")
    p.emit("        sta ptr")
    p.emit("        lda jsr_table+1,x")
    p.emit("        sta ptr+1")
    p.emit("        jmp (ptr)")

    # A dispatcher that takes its table's address in X and Y and the index
    # in A, from a state in RAM.
    p.emit("given_table: .word %s" % ", ".join(given_targets))
    p.emit("; @reach direct")
    p.emit("given_dispatch:")
    p.emit("        stx ptr")
    p.emit("        sty ptr+1")
    p.emit("        asl a")
    p.emit("        tay")
    p.emit("        lda (ptr),y")
    p.emit("        sta args")
    p.emit("        iny")
    p.emit("        lda (ptr),y")
    p.emit("        sta args+1")
    p.emit("        jmp (args)")

    # The main program, calling everything.
    p.emit_reset()
    callers = [
        lambda: p.emit("        lda #$%02X\n        jsr word_dispatch" % rng.randint(0, len(word_targets) - 1)),
        lambda: p.emit("        lda #$%02X\n        jsr split_dispatch" % rng.randint(0, len(split_targets) - 1)),
        lambda: p.emit("        lda #$%02X\n        jsr rts_dispatch" % rng.randint(0, len(rts_targets) - 1)),
        lambda: p.emit("        lda #$%02X\n        jsr rts_word_dispatch" % rng.randint(0, len(rts_word_targets) - 1)),
        lambda: p.emit("        lda #$%02X\n        jsr jsr_dispatch" % rng.randint(0, len(jsr_dispatch_targets) - 1)),
        lambda: p.emit("        jsr print\n        .byte \"%s\", 0" % "".join(rng.choice("ABCDEFGH XYZ") for _ in range(rng.randint(1, 24)))),
        lambda: p.emit("        ldx #<given_table\n        ldy #>given_table\n        lda $0340\n        jsr given_dispatch"),
        lambda: p.emit("        jsr print_wait\n        .byte \"%s\", 0" % "".join(rng.choice("ABCDEFGH XYZ") for _ in range(rng.randint(1, 24)))),
        lambda: p.emit("        jsr setxy\n        .byte $%02X, $%02X" % (rng.randint(0, 255), rng.randint(0, 255))),
        lambda: p.emit("        jsr %s" % rng.choice(p.routines)),
    ]
    for call in callers:  # every idiom at least once
        call()
    for _ in range(rng.randint(4, 12)):
        rng.choice(callers)()
    for name in p.routines:  # every routine is called somewhere
        p.emit("        jsr %s" % name)
    # Always taken, with data where a fall-through would be.
    skip = p.label("always")
    p.emit("        clc")
    p.emit("        bcc %s" % skip)
    p.data_block()
    p.emit("%s:" % skip)
    skip = p.label("always")
    p.emit("        lda #$00")
    p.emit("        beq %s" % skip)
    p.data_block()
    p.emit("%s:" % skip)
    # The engine's table of words behind the call ends this path.
    p.emit("        lda #$00")
    p.emit("        jsr engine")
    p.emit("        .word %s" % ", ".join(engine_targets))
    p.emit_tables()
    p.emit("; @reach direct")
    p.emit("nmi:    pha")
    p.emit("        txa")
    p.emit("        pha")
    p.emit("        inc $20")
    p.emit("        pla")
    p.emit("        tax")
    p.emit("        pla")
    p.emit("irq:    rti")
    p.emit(".res $FFFA - *, $FF")
    p.emit(".word nmi, reset, irq")
    return "\n".join(p.lines) + "\n"


def main():
    out = sys.argv[1]
    count = int(sys.argv[2]) if len(sys.argv) > 2 else 12
    seed = int(sys.argv[3]) if len(sys.argv) > 3 else 6502
    os.makedirs(out, exist_ok=True)
    for index in range(count):
        rng = random.Random(seed * 1000 + index)
        with open(os.path.join(out, "program%02d.s" % index), "w") as f:
            f.write(make(rng))


if __name__ == "__main__":
    main()
