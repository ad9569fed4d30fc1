; Inline text after calls to routines outside the image (the machine's
; own ROM): one prints up to the zero, one takes a byte as its argument.
.segment "CODE"
start:  jsr $DE42
        .byte "BASIC", $0D, $0A, 0
        sta $0435
        jsr $DE42
        .byte "READY.", 0
        lda #$0E
        sta $0436
        rts
