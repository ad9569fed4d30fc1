; ca65 jumps.s -o jumps.o && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 jumps.o -o jumps.rebuilt.bin
.setcpu "6502"


.org $0C00			; file offset $00000000
			LDA $02			; 
			ASL					; 
			TAX					; 
			JSR SUB0C0B			; 
			JSR SUB0C16			; 
			RTS					; 

SUB0C0B:	LDA DATA0C19,X			; from $0C04
			STA $10			; 
			LDA DATA0C19+1,X			; 
			STA $11			; 
			RTS					; 

SUB0C16:	JMP (JUMP0010)		; from $0C07
DATA0C19:	.word JUMP0C1F		; from SUB0C0B
			.word JUMP0C22, JUMP0C25		; decided by a hint
JUMP0C1F:	LDA #$01			; decided by a hint
			RTS					; 

JUMP0C22:	LDA #$02			; 
			RTS					; 

JUMP0C25:	LDA #$03			; 
			RTS					; 


JUMP0010 = $0010
DATA0C1A = DATA0C19+1