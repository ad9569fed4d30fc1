

#org $0000, $00000000
			NOP
			RTS
