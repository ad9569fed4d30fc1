; MMC1, 128 KiB, laid out as multi-test cartridges are: bank 0 holds
; shared routines at $8000; every other bank is a test that runs at $C000
; with its own vectors and reset code at $E200, which selects its own
; bank and calls its test. The last bank's test runs first and long; only
; then does the stub in RAM switch in the next bank and jump through its
; reset vector, so a short run of the program never enters banks 1 to 6.
; Its truth is a run of 3,000 frames: banks 1 to 4 run in it.
.segment "HEADER"
        .byte "NES", $1A, 8, 0, $10, $00, 0, 0, 0, 0, 0, 0, 0, 0

.segment "BANK0"
.org $8000
count:  inc $0200,x
        bne :+
        inc $0201
:       rts
double: asl a
        rts
nmi_stub:
        rti

; A test at $C000: `rounds` of 65,536 calls, then test `next` (or a wait).
.macro test_bank number, rounds, next
.segment .concat("BANK", .string(number))
.org $C000
.scope
test:   lda #rounds
        sta $10
@outer: ldy #0
@mid:   ldx #0
@inner: jsr count
        jsr mix
        inx
        bne @inner
        dey
        bne @mid
        dec $10
        bne @outer
        jsr report
        .if next > 0
        lda #next
        jmp next_test
        .else
@done:  jmp @done
        .endif
mix:    lda $0300,x
        jsr double
        sta $0300,x
        rts
report: lda #number
        sta $0400
        jsr mix
        rts
        .res $2200 - (* - $C000), $FF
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
        lda #number
        jsr select
        jsr test
@wait:  jmp @wait
stub_load:
.org $0700
stub_start:
; Bank A at $C000, then its reset code.
next_test:
        jsr select
        jmp ($FFFC)
; Bank A at $C000 under PRG mode 2 (bank 0 fixed at $8000).
select: pha
        lda #$08
        ldx #$80
        jsr write_mmc1
        pla
        ldx #$E0
        jmp write_mmc1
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
        .word nmi_stub, reset, nmi_stub
.endscope
.endmacro

test_bank 1, 1, 2
test_bank 2, 1, 3
test_bank 3, 1, 4
test_bank 4, 1, 5
test_bank 5, 1, 6
test_bank 6, 1, 0
test_bank 7, 18, 1
