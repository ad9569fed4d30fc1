; UxROM bank 1, fixed at $C000: pointers in A and X, a pointer made of a
; header's word plus an index, the start of the last padding, a pointer
; into bank 0 and one stepped by INC. The run reads through all but the
; first and the padding's.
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
        lda #<$8020             ; the title, in bank 0
        sta $18
        lda #>$8020
        sta $19
        lda ($18),y
        lda stepped             ; a pointer taken from a word and stepped
        sta $1A
        lda stepped+1
        sta $1B
        inc $1A
        lda ($1A),y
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
stepped:
        .word levels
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
