; NROM-128 that runs at $8000: an NMI that jumps through a pointer in RAM,
; a dispatcher through a table whose address the caller sets, a print
; routine that returns past its inline text by JMP (ptr), a computed jump
; into unrolled code, and unofficial opcodes.
.setcpu "6502X"
.segment "HEADER"
        .byte "NES", $1A, 1, 0, $00, $00, 0, 0, 0, 0, 0, 0, 0, 0
.segment "CODE"
reset:  sei
        cld
        ldx #$FF
        txs
        lda #<nmi_frame
        sta $C0
        lda #>nmi_frame
        sta $C1
        lda #$80
        sta $2000
main:   jsr print
        .byte "HELLO", 0
        lda #<actions
        sta $A2
        lda #>actions
        sta $A3
        ldy $10
        jsr dispatch
        lda $11
        and #3
        asl a
        sta $08
        lda #<unrolled
        clc
        adc $08
        sta $08
        lda #>unrolled
        adc #0
        sta $09
        jsr computed
        lax $12
        sax $13
        dcp $14
        isc $15
wait:   lda $10
        cmp $16
        beq wait
        sta $16
        jmp main

computed:
        jmp ($0008)
unrolled:
        inc $20
        inc $21
        inc $22
        inc $23
        rts

; The caller's table at ($A2); entry Y mod 4.
dispatch:
        tya
        and #3
        asl a
        tay
        lda ($A2),y
        sta $A0
        iny
        lda ($A2),y
        sta $A1
        jmp ($00A0)

act0:   inc $30
        rts
act1:   dec $30
        rts
act2:   lda #1
        sta $31
        rts
act3:   lda #0
        sta $31
        rts

; Text after the JSR, to the zero; the routine goes back past it.
print:  pla
        sta $0E
        pla
        sta $0F
        ldy #0
@next:  inc $0E
        bne :+
        inc $0F
:       lda ($0E),y
        beq @done
        sta $2007
        jmp @next
@done:  inc $0E
        bne :+
        inc $0F
:       jmp ($000E)

nmi_frame:
        inc $10
        lda $10
        and #7
        sta $11
        rti

nmi:    jmp ($00C0)
irq:    rti

.segment "RODATA"
actions: .word act0, act1, act2, act3
greeting: .byte "NES TEST PROGRAM", 0

.segment "VECTORS"
        .word nmi, reset, irq
