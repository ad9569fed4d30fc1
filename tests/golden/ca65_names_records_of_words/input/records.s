; NROM: instruments of a duty byte and three envelopes' addresses, 7
; bytes each. The run plays the first two; the third is named as well.
        .setcpu "6502"
        .org $C000
reset:  sei
        ldx #$FF
        txs
        ldx #0                  ; instrument 0
        jsr play
        ldx #7                  ; instrument 1
        jsr play
idle:   jmp idle
play:   ldy #0
envelope:
        lda instruments+1,x     ; each envelope's address, through $10
        sta $10
        lda instruments+2,x
        sta $11
        lda ($10),y
        inx
        inx
        iny
        cpy #3
        bne envelope
        rts
nmi:    rti
instruments:
        .byte $30
        .word volume, arpeggio, pitch
        .byte $70
        .word volume2, arpeggio, pitch
        .byte $B0
        .word volume3, arpeggio, pitch
volume: .byte 15, 12, 8, 0
volume2:
        .byte 10, 5, 0
volume3:
        .byte 4, 0
arpeggio:
        .byte 0, 0
pitch:  .byte 0, 0
        .res $FFFA - *, $FF
        .word nmi, reset, nmi
