; ca65 tiny.s -o tiny.o && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 tiny.o -o tiny.rebuilt.bin
.setcpu "6502"


.org $FFF4			; file offset $00000000
			.byte $EA, $EA, $EA, $EA
start:	
NMI:	
RESET:	
IRQ:	BNE start
			.word NMI, RESET, IRQ
