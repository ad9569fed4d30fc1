

#org $8000, $00000000			;; 
			JSR odd			;; 
			RTS					;; 

#org $8004, $00000004			;; 
odd:	#byte $02			;; Illegal Opcode; a comment here
			RTS					;; 
