

#org $C000, $00000000
			#byte $02			;; Illegal Opcode
			LDA $0010
			LDX $0010,Y
			JMP ($0200)
			ASL
			RTI
