.setcpu "6502X"


.org $8000			; file offset $00000000
			LDX #$03
BRANCH8002:	LAX $10
			DEX
			BNE BRANCH8002
			.byte $1A		; NOP
			RTS

			.byte $01, $02
