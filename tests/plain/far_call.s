; Far calls: the routine after JSR jsrfar, then its bank, stand inline.
.segment "CODE"
start:  jsr jsrfar
        .word first
        .byte 1
        jsr jsrfar
        .word second
        .byte 2
        rts
jsrfar: pla
        sta $FB
        pla
        sta $FC
        ldy #1
        lda ($FB),y
        sta $FD
        iny
        lda ($FB),y
        sta $FE
        iny
        lda ($FB),y
        sta $00
        lda $FC
        pha
        lda $FB
        clc
        adc #3
        bcc same
        tax
        pla
        adc #0
        pha
        txa
same:   pha
        jmp ($FD)
first:  lda #1
        sta $0400
        rts
second: lda #2
        sta $0401
        rts
