; A block of jumps that other programs call: nothing here does.
.segment "CODE"
start:  jsr init
        rts
api:    jmp init
        jmp getc
        jmp putc
        jmp quit
init:   lda #0
        sta $FB
        rts
getc:   lda $FB
        beq getc
        ldx #0
        stx $FB
        rts
putc:   sta $0400
        inc putc + 1
        rts
quit:   lda #$37
        sta $01
        rts
