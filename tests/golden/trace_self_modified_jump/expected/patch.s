; ca65 patch.s -o patch.o && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 patch.o -o patch.rebuilt.bin
.setcpu "6502"


.org $0C00			; file offset $00000000
			LDA #<JUMP0C11
			STA SUB0C0E+1
			LDA #>JUMP0C11
			STA SUB0C0E+2
			JSR SUB0C0E
			RTS

SUB0C0E:	JMP $FFFF
JUMP0C11:	INC $0400
			RTS

