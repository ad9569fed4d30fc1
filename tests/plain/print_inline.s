; A print routine that pulls its return address, walks the text behind
; the call and returns by JMP (ptr); commands found in a table of records
; (key, handler - 1, help text) and entered by push and RTS.
.segment "CODE"
start:  jsr print
        .byte "HELLO", 0
        lda #'B'
        jsr dispatch
        rts
print:  pla
        sta $FB
        pla
        sta $FC
        ldy #0
step:   inc $FB
        bne peek
        inc $FC
peek:   lda ($FB),y
        beq over
        sta $0400
        jmp step
over:   inc $FB
        bne back
        inc $FC
back:   jmp ($FB)
dispatch:
        ldx #0
search: cmp table,x
        beq found
        pha
        txa
        clc
        adc #5
        tax
        pla
        cpx #15
        bne search
        rts
found:  lda table+2,x
        pha
        lda table+1,x
        pha
        rts
table:  .byte 'A'
        .word add - 1, help_add
        .byte 'B'
        .word blank - 1, help_blank
        .byte 'C'
        .word copy - 1, help_copy
add:    clc
        adc #1
        sta $0401
        rts
blank:  lda #' '
        sta $0402
        rts
copy:   lda $0400
        sta $0403
        rts
help_add:   .byte "ADD ONE", 0
help_blank: .byte "BLANK", 0
help_copy:  .byte "COPY", 0
