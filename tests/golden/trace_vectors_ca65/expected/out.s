; ca65 out.s -o out.o && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 out.o -o rom.rebuilt.bin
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
