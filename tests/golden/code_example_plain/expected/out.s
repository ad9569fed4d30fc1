

#org $8000, $00000000
			JSR $8000
			BNE $8003
			RTS
