; A resident part copied to $C000 and run there.
.segment "CODE"
start:  ldx #resident_end - resident - 1
copy:   lda resident,x
        sta $C000,x
        dex
        bpl copy
        jsr $C000
        jsr $C000 + (tick - resident_org)
        rts
resident:
.org $C000
resident_org:
        lda #0
        sta $0400
        rts
tick:   inc $0400
        rts
.reloc
resident_end:
