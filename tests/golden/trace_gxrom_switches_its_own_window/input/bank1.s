; GxROM bank 1: its main loop at $9000, the same reset stub at $FF00.
        .setcpu "6502"
        .org $8000
select: .byte $10
        .res $9000 - *, $FF
main:   inc $00
        lda $00
        sta $0200
        jmp main
        .res $FF00 - *, $FF
reset:  sei
        ldx #$FF
        txs
        lda #$10
        sta select
        jmp $9000
nmi:    rti
        .res $FFFA - *, $FF
        .word nmi, reset, nmi
