; A 65C02 program in the top 256 bytes: a dispatch through JMP (table,X),
; BRA, a bit branch, STZ, and a byte that only the 65C02 reads as code.
        .setcpu "65C02"
        .org $FF00
FLAGS   = $10
reset:  ldx #$FF
        txs
        stz FLAGS
loop:   lda $A000               ; a port
        and #3
        asl a
        tax
        jmp (handlers,x)
handlers:
        .word h_set, h_clear, h_test, h_wait
h_set:  smb3 FLAGS
        bra loop
h_clear:
        rmb3 FLAGS
        bra loop
h_test: bbs3 FLAGS, set
        inc a
        bra loop
set:    dec a
        phx
        plx
        bra loop
h_wait: wai
        bra loop
irq:    rti
        .res $FFFA - *, $EA
        .word irq, reset, irq
