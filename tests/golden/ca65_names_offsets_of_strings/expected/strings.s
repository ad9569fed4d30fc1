; NROM: names picked from a table of strings by their offsets, through a
; pointer (LDA #<names / ADC offsets,X) and by index (LDY offsets,X /
; LDA names,Y). The run shows two of the five.
        .setcpu "6502"
        .org $C000
reset:  sei
        ldx #$FF
        txs
        ldx #1                  ; the second name, through a pointer
        lda #<names
        clc
        adc offsets,x
        sta $10
        lda #>names
        adc #0
        sta $11
        ldy #0
        lda ($10),y
        ldx #3                  ; the fourth, by index
        ldy offsets,x
        lda names,y
idle:   jmp idle
nmi:    rti
offsets:
        .byte 0, 6, 12, 17, 24
names:  .byte "Alice", 0
        .byte "Bruno", 0
        .byte "Clem", 0
        .byte "Dorian", 0
        .byte "Eve", 0
tiles:  .byte 1, 2, 3, 4
        .res $FFFA - *, $FF
        .word nmi, reset, nmi
