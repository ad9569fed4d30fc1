; The shapes of a small interpreter in a 4 KiB ROM at $F000: statements
; dispatched by pushing an address from a token table and returning
; through a routine copied to zero page, operators through a table of
; rows (a precedence byte, then the address), functions called through a
; JMP built in zero page, a BRK whose handler returns past its signature
; byte. A port at $A000 chooses the statement.
        .setcpu "6502"
        .org $F000
GET     = $00B0                 ; the copied routine
BUILT   = $00C0                 ; JMP fn, built here
PORT    = $A000
SCORE   = $0200

reset:  ldx #$FF
        txs
        ldx #get_end - get_rom - 1
copy:   lda get_rom,x
        sta GET,x
        dex
        bpl copy
        lda #$4C                ; JMP
        sta BUILT
loop:   lda PORT
        and #3
        asl a
        tay
        lda statements+1,y
        pha
        lda statements,y
        pha
        jmp GET

get_rom:
        inc SCORE
        rts
get_end:

statements:
        .word st_count-1, st_clear-1, st_function-1, st_break-1

st_count:
        lda SCORE+1
        and #1
        sta SCORE+3
        asl a
        adc SCORE+3             ; three bytes a row
        tay
        lda operators+2,y
        pha
        lda operators+1,y
        pha
        rts
operators:
        .byte $79
        .word op_add-1
        .byte $7B
        .word op_sub-1
        .byte $7D
        .word op_negate-1
        .byte $7F
        .word op_not-1
op_add: inc SCORE+1
        jmp loop
op_sub: dec SCORE+1
        jmp loop
op_negate:
        lda #0
        sec
        sbc SCORE+1
        sta SCORE+1
        jmp loop
op_not: lda SCORE+1
        eor #$FF
        sta SCORE+1
        jmp loop
st_clear:
        lda #0
        sta SCORE
        sta SCORE+1
        jmp loop
st_function:
        lda SCORE
        and #1
        asl a
        tay
        lda functions,y
        sta BUILT+1
        lda functions+1,y
        sta BUILT+2
        jsr BUILT
        jmp loop
st_break:
        brk
        .byte $07               ; the handler's signature
        dec SCORE
        jmp loop

functions:
        .word fn_double, fn_halve
fn_double:
        asl SCORE
        rts
fn_halve:
        lsr SCORE
        rts

irq:    pha
        lda SCORE+2
        ora #$80
        sta SCORE+2
        pla
        rti
nmi:    rti

        .res $FFFA - *, $FF
        .word nmi, reset, irq
