.setcpu "6502"


.org $FFE0			; file offset $00000000
RESET:	
JUMPFFE0:	LDA #$00
			JSR SUBFFEA
			JMP JUMPFFE0
DATAFFE8:	ORA ($02,X)

SUBFFEA:	LDA DATAFFE8,Y
			RTS

NMI:	
IRQ:	RTI

			.byte $FF, $FF, $FF, $FF, $FF, $FF, $FF, $FF
			.byte $FF, $FF, $FF
			.word NMI, RESET, IRQ
