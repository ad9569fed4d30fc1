; ca65 rom.s -o rom.o && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 rom.o -o rom.rebuilt.bin
.setcpu "6502X"


.org $8000			; file offset $00000000
			LDX #$03
BRANCH8002:	LAX $10
			DEX
			BNE BRANCH8002
			.byte $1A		; NOP
			RTS

			.byte $01, $02
