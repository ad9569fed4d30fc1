; Threaded code: a list of words, each a code address, run by NEXT.
.segment "CODE"
ip = $FB
w = $FD
start:  lda #<program
        sta ip
        lda #>program
        sta ip+1
next:   ldy #0
        lda (ip),y
        sta w
        iny
        lda (ip),y
        sta w+1
        lda ip
        clc
        adc #2
        sta ip
        bcc go
        inc ip+1
go:     jmp (w)
program:
        .word one, two, three, one, bye
one:    inc $0400
        jmp next
two:    inc $0401
        jmp next
three:  inc $0402
        jmp next
bye:    rts
