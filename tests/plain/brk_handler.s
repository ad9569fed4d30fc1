; Entered only by BRK: the program points the IRQ/BRK vector of a plain
; machine (RAM at $FFFE) at its handler, whose JMP is main's only caller.
.segment "CODE"
start:  sei
        lda #<handler
        sta $FFFE
        lda #>handler
        sta $FFFF
        brk
        .byte $00       ; BRK's signature: the handler does not come back
handler:
        pla
        pla
        pla
        jmp main
main:   ldx #0
show:   lda text,x
        beq done
        sta $0400,x
        inx
        bne show
done:   jmp done
text:   .byte "READY", 0
