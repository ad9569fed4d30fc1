; ca65 edge.s -o edge.o && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 edge.o -o edge.rebuilt.bin
.setcpu "6502"


.org $0000			; file offset $00000000
			.byte $D0, $F0		; BNE $FFFFFFF2
			NOP
			JMP JUMP0005
			JSR SUB1000
			LDA a:$0010
			RTS


JUMP0005 = $0005
SUB1000 = $1000