

;; iNES header, file offset $00000000
			#byte $4E, $45, $53, $1A, $14, $00, $00, $08, $00, $0F, $00, $00, $00, $00, $00, $00

;; PRG bank 0 at $FFE0: the whole PRG; 1 byte neither reached nor read, which a code/data log (CDL) would settle

#org $FFE0, $00000010			;; 
RESET:	
JUMPFFE0:	LDA #$00			;; 
			JSR SUBFFEA			;; 
			JMP JUMPFFE0		;; 
DATAFFE8:	#byte $01, $02		;; ..; from SUBFFEA

#org $FFEA, $0000001A			;; 
SUBFFEA:	LDA DATAFFE8,Y			;; from RESET
			RTS					;; 

NMI:	
IRQ:	RTI					;; 

			#byte $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF		;; .... ....
			#byte $FF, $FF, $FF		;; ...
			#byte $EE, $FF, $E0, $FF, $EE, $FF		;; .... ..

;; more bytes, file offset $00000030
			#byte $AA, $55