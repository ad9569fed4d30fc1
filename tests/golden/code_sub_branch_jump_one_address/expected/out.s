

#org $8000, $00000000			;; 
			JSR SUB8008			;; 
			BNE BRANCH8008		;; 
			JMP JUMP8008		;; 

#org $8008, $00000008			;; 
SUB8008:	
BRANCH8008:	
JUMP8008:	RTS					;; 
