

#org $8000, $00000000			;; 
			JSR SUB800C			;; 
			JSR SUB8010			;; 
			JSR SUB8017			;; 
JUMP8009:	JMP JUMP8009		;; 

#org $800C, $0000000C			;; 
SUB800C:	JSR SUB8017			;; from $8000
			RTS					;; 

#org $8010, $00000010			;; 
SUB8010:	JSR SUB8017			;; from $8003
			LDA DATA801B			;; 
			RTS					;; 

#org $8017, $00000017			;; 
SUB8017:	LDA DATA801B			;; from $8006, SUB800C and 1 more
			RTS					;; 

DATA801B:	#byte $11, $22		;; ."; from SUB8010 and SUB8017