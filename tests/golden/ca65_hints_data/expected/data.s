; ca65 data.s -o data.o && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 data.o -o data.rebuilt.bin
.setcpu "6502"


.org $0C00			; file offset $00000000
			JSR SUB0C08			; 
			.byte $A9, $20, $85, $10, $60		; . .. `; decided by a hint

SUB0C08:	LDA #$02			; from $0C00
			STA $D020			; 
JUMP0C0D:	JMP JUMP0C0D		; 
