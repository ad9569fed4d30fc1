; UxROM bank 1, fixed at $C000: pointers in A and X, a pointer made of a
; header's word plus an index, and the start of the last padding. The run
; reads through the second only.
        .setcpu "6502"
        .org $C000
reset:  sei
        ldx #$FF
        txs
        lda #0
        sta select              ; bank 0 at $8000
        jsr $8000
        lda #<levels
        ldx #>levels            ; falls into set_level
set_level:
        sta $10
        stx $11
        ldy #0
        lda #4                  ; the third entry of the header's table
        clc
        adc header
        sta $12
        lda header+1
        adc #0
        sta $13
        lda ($12),y
        lda #<copied            ; what would be copied to RAM: nothing
        sta $14
        lda #>copied
        sta $15
        lda $00                 ; zero at power-on: the run skips the copy
        beq idle
        lda ($14),y
        lda ($10),y
idle:   jmp idle
nmi:    rti
select: .byte 0
header: .word entries
        .byte $07
entries:
        .byte 1, 2, 3, 4, 5, 6
levels: .byte $20, $21
        .res $C0F0 - *, $EA
load_palette:
        sta $16
        stx $17
        ldy #0
        lda ($16),y
        rts
        .res $C100 - *, $EA
palette:
        .byte $0F, $00, $10, $30
copied: .res $FFFA - *, $00
        .word nmi, reset, nmi
