; MMC1, 128 KiB: the reset code copies a stub to RAM at $0700 that fixes
; bank 0 at $8000 and switches 16 KiB banks at $C000, and calls each
; bank's routine through the pointer at its $FFF8.
.segment "HEADER"
        .byte "NES", $1A, 8, 0, $10, $00, 0, 0, 0, 0, 0, 0, 0, 0

; A bank at $C000: its routine, the pointer to it, and vectors.
.macro switched_bank number
.segment .concat("BANK", .string(number))
.org $C000
.scope
entry:  ldx #number
        lda #$10 + number
@loop:  sta $0300,x
        jsr common
        dex
        bne @loop
        .if number .mod 2
        jsr odd
        .endif
        rts
odd:    inc $0400 + number
        rts
        .res $3FF8 - (* - $C000), $EA
        .word entry
        .word nmi_stub, $0700, nmi_stub
.endscope
.endmacro

.segment "BANK0"
.org $8000
common: inc $0200,x
        lda $0200,x
        and #$0F
        beq :+
        rts
:       inc $0201
        rts
nmi_stub:
        inc $10
        rti

switched_bank 1
switched_bank 2
switched_bank 3
switched_bank 4
switched_bank 5
switched_bank 6

.segment "BANK7"
.org $C000
reset:  sei
        cld
        ldx #$FF
        txs
        ldx #stub_end - stub_start
@copy:  lda stub_load - 1,x
        sta $06FF,x
        dex
        bne @copy
        lda #$80
        sta $8000
        jmp $0700
nmi7:   rti

stub_load:
.org $0700
stub_start:
        lda #$08            ; PRG mode 2: bank 0 at $8000, $C000 switched
        ldx #$80
        jsr write_mmc1
        lda #1
        sta $20
@bank:  lda $20
        ldx #$E0
        jsr write_mmc1
        jsr call_bank
        inc $20
        lda $20
        cmp #7
        bne @bank
@wait:  jmp @wait
call_bank:
        jmp ($FFF8)
; Five writes of bit 0 to the register whose address high byte is X.
write_mmc1:
        stx $01
        ldy #0
        sty $00
        ldy #5
@bit:   sta ($00),y
        lsr a
        dey
        bne @bit
        rts
stub_end:
.org stub_load + (stub_end - stub_start)
        .res $3FFA - (* - $C000), $FF
        .word nmi_stub, reset, nmi7
