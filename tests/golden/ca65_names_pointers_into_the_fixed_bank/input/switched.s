; UxROM bank 0, switched in at $8000: hands the fixed bank's palette to a
; routine there in A and X, and holds a title the fixed bank reads.
        .setcpu "6502"
        .org $8000
show:   lda #<$C100             ; palette, in the fixed bank
        ldx #>$C100
        jsr $C0F0               ; load_palette
        rts
        .res $8020 - *, $FF
title:  .byte $54, $49, $54, $4C, $45, $00  ; read from the fixed bank
        .res $C000 - *, $FF
