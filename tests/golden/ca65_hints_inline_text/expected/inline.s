; ca65 inline.s -o inline.o && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 inline.o -o inline.rebuilt.bin
.setcpu "6502"
CHROUT = $FFD2


.org $0C00			; file offset $00000000
			JSR CHROUT			; 
			.byte "READY."		; READ Y.
			.byte $0D, $00		; ..
			LDX #$00			; 
			JSR CHROUT			; 
			.byte $4F, $4B, $00		; OK.; decided by a hint
			RTS					; decided by a hint

