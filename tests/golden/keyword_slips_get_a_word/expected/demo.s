

#org $00C0, $00000000
start:	SEI
			CLD
			LDX #$FF
			TXS
			JSR $C01B
			JSR $C026
			LDA counter
			JSR $C031
			INC counter
			LDA counter
			CMP #$40
			BNE $00CB
			JMP ($C04C)
			LDA #$00
			LDX #$00
			STA $0200,X
			INX
			BNE $00DF
			RTS

			LDY #$07
			LDA $C044,Y
			STA ($12),Y
			DEY
			BPL $00E8
			RTS

			LDX #$10
			LDY #$00
			DEY
			BNE $00F5
			DEX
			BNE $00F3
			RTS

			PHA
			LDA counter
			STA $0200
			PLA
			RTI

			ORA ($02,X)
			#byte $04			;; Illegal Opcode
			PHP
			BPL $012A
			RTI

			#byte $80			;; Illegal Opcode
			BRK