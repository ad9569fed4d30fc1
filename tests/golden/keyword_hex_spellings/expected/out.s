
#org $FFFFFFF0, $00000001, $01		;; 
			#byte $60			;; FFFFFFF0 00000001	;; 
