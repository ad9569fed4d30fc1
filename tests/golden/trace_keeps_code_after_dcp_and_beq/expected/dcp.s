

#org $8000, $00000000
			LDA #$00
			DCP $0010
			BEQ BRANCH8009
			LDA #$01
			RTS

BRANCH8009:	LDA #$02
			RTS
