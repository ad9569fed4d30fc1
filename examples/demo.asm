; Quarnel demo ROM: a small 6502 program, assembled with ca65 at $C000.
;   ca65 demo.asm -o demo.o && ld65 -t none -S 0xC000 demo.o -o demo.bin
; Its listing: START 0, FINISH the file's size, ORG C000.

        .org    $C000
counter = $10
pointer = $12
buffer  = $0200

reset:  sei                     ; no interrupts while setting up
        cld
        ldx     #$FF
        txs
        jsr     clear_buffer
        jsr     fill_table
main:   lda     counter
        jsr     delay
        inc     counter
        lda     counter
        cmp     #$40
        bne     main
        jmp     (vector)        ; through the pointer below

clear_buffer:
        lda     #$00
        ldx     #$00
@loop:  sta     buffer,x
        inx
        bne     @loop
        rts

fill_table:
        ldy     #$07
@next:  lda     table,y
        sta     (pointer),y
        dey
        bpl     @next
        rts

delay:  ldx     #$10
@outer: ldy     #$00
@inner: dey
        bne     @inner
        dex
        bne     @outer
        rts

nmi:    pha
        lda     counter
        sta     buffer
        pla
        rti

table:  .byte   $01, $02, $04, $08, $10, $20, $40, $80
vector: .word   reset
