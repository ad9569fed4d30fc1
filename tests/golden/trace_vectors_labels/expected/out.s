

#org $FFE0, $00000000			;; 
RESET:	
JUMPFFE0:	LDA #$00			;; FFE0 00000000	;; 
			JSR SUBFFEA			;; FFE2 00000002	;; 
			JMP JUMPFFE0		;; FFE5 00000005	;; 
DATAFFE8:	#byte $01, $02		;; FFE8 00000008	;; ..; from SUBFFEA

#org $FFEA, $0000000A			;; 
SUBFFEA:	LDA DATAFFE8,Y			;; FFEA 0000000A	;; from RESET
			RTS					;; FFED 0000000D	;; 

NMI:	
IRQ:	RTI					;; FFEE 0000000E	;; 

			#byte $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF		;; FFEF 0000000F	;; .... ....
			#byte $FF, $FF, $FF		;; FFF7 00000017	;; ...
			#byte $EE, $FF, $E0, $FF, $EE, $FF		;; FFFA 0000001A	;; .... ..