; A clear through a pointer the machine's ROM would set: on a blank
; machine it is zero, so the clear runs over zero page and the stack.
.segment "CODE"
start:  lda $58
        sta $8A
        lda $59
        sta $8B
        jsr clear
        lda #<(next - $10)
        clc
        adc #$10
        sta $FB
        lda #>(next - $10)
        adc #0
        sta $FC
        jmp ($FB)
clear:  lda #0
        tay
        ldx #4
wipe:   sta ($8A),y
        iny
        bne wipe
        inc $8B
        dex
        bne wipe
        rts
next:   lda #1
        sta $D020
        rts
