; A program by hand, with idioms the generated programs do not use:
; Y-indexed word tables behind a bounds check, a pointer table of strings
; (data that is never jumped through), tail calls, inline arguments read
; through TSX, and a table of words that look like code addresses right
; behind a jump table.
.setcpu "6502"
ptr = $10
tmp = $12
.org $8000

; @reach direct
reset:  sei
        cld
        ldx #$FF
        txs
        lda #$01
        jsr dispatch_y
        lda #$02
        jsr rts_bounded
        ldx #$02
        jsr show_string
        jsr args3
        .byte $10, $20, $30
        jsr tail
        jsr checksum
forever:
        lda $2002
        bpl forever
        jmp forever

; @reach direct
dispatch_y:
        asl a
        tay
        lda jump_words,y
        sta ptr
        lda jump_words+1,y
        sta ptr+1
        jmp (ptr)
jump_words: .word first, second, third
lookalike:  .word $8123, $8456, $9000, $8001

; @reach table
first:  inc tmp
        rts
; @reach table
second: dec tmp
        rts
; @reach table
third:  lda #$00
        sta tmp
        rts

; @reach direct
rts_bounded:
        cmp #$03
        bcs rts_out
        tax
        lda rts_high,x
        pha
        lda rts_low,x
        pha
rts_out:
        rts
rts_low:  .lobytes one-1, two-1, three-1
rts_high: .hibytes one-1, two-1, three-1
; @reach rts
one:    ldx #$01
        bne store
; @reach rts
two:    ldx #$02
        bne store
; @reach rts
three:  ldx #$03
; @reach direct
store:  stx tmp
        rts

; Strings through a pointer table: read, never run.
; @reach direct
show_string:
        txa
        asl a
        tax
        lda strings,x
        sta ptr
        lda strings+1,x
        sta ptr+1
        ldy #$00
show_next:
        lda (ptr),y
        beq show_done
        sta $2007
        iny
        bne show_next
show_done:
        rts
strings: .word hello, bye, again
hello:  .byte "HELLO", 0
bye:    .byte "BYE", 0
again:  .byte "AGAIN", 0

; Three bytes of arguments after the call, read and skipped through the
; stack in place.
; @reach direct
args3:  tsx
        lda $0101,x
        sta ptr
        lda $0102,x
        sta ptr+1
        ldy #$01
        lda (ptr),y
        sta tmp
        lda $0101,x
        clc
        adc #$03
        sta $0101,x
        bcc args3_done
        inc $0102,x
args3_done:
        rts

; A tail call: the routine ends by jumping into another.
; @reach direct
tail:   lda #$05
        jmp store

; Sums a table it reads by absolute,X: the table is data.
; @reach direct
checksum:
        ldx #$07
        lda #$00
        clc
checksum_next:
        adc sums,x
        dex
        bpl checksum_next
        rts
sums:   .byte $4C, $00, $80, $20, $00, $80, $60, $EA

; @reach direct
nmi:    rti
; @reach direct
irq:    rti
.res $FFFA - *, $FF
.word nmi, reset, irq
