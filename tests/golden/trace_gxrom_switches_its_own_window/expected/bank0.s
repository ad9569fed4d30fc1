; GxROM bank 0: selects PRG bank 1 (bits 4-5 of $10) and jumps into it.
        .setcpu "6502"
        .org $8000
select: .byte $10               ; the value written, here for bus conflicts
        .res $FF00 - *, $FF
reset:  sei
        ldx #$FF
        txs
        lda #$10
        sta select              ; PRG bank 1
        jmp $9000
nmi:    rti
        .res $FFFA - *, $FF
        .word nmi, reset, nmi
