; UxROM bank 1, switched in at $8000: not used.
        .setcpu "6502"
        .org $8000
        .res $C000 - *, $FF
