; A JMP whose operand is written at run time, as cc65's library does.
.segment "CODE"
start:  lda #<target
        sta vector+1
        lda #>target
        sta vector+2
        jsr vector
        rts
vector: jmp $FFFF
target: inc $0400
        rts
