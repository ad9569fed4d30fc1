; MMC3, 64 KiB: code in bank 2 runs at $A000 (R7), bank 3 at $8000 (R6),
; and with the PRG mode bit set, bank 4 at $C000 and the second last
; bank at $8000.
.segment "HEADER"
        .byte "NES", $1A, 4, 0, $40, $00, 0, 0, 0, 0, 0, 0, 0, 0

.macro bank_routine number, window
.segment .concat("BANK", .string(number))
.org window
        ldx #number
:       inc $0300,x
        dex
        bne :-
        lda #number
        sta $0380
        rts
.endmacro

bank_routine 0, $8000
bank_routine 1, $8000
bank_routine 2, $A000
bank_routine 3, $8000
bank_routine 4, $C000
bank_routine 5, $8000

.segment "BANK6"
.org $C000
second: inc $0390
        lda $0390
        cmp #2
        bcc :+
        dec $0391
:       rts

.segment "BANK7"
.org $E000
reset:  sei
        cld
        ldx #$FF
        txs
        lda #7              ; R7: bank 2 at $A000
        sta $8000
        lda #2
        sta $8001
        jsr $A000
        lda #6              ; R6: bank 3 at $8000
        sta $8000
        lda #3
        sta $8001
        jsr $8000
        jsr $C000           ; the second last bank
        lda #$46            ; mode 1, R6: bank 4 at $C000
        sta $8000
        lda #4
        sta $8001
        jsr $C000
        jsr $8000           ; the second last bank, now at $8000
        lda #$80
        sta $2000
@wait:  jmp @wait
nmi:    inc $10
irq:    rti
        .res $FFFA - *, $FF
        .word nmi, reset, irq
