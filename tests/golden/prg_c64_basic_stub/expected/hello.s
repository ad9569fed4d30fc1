; ca65 hello.s -o hello.o && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 hello.o -o hello.rebuilt.prg
.setcpu "6502"


; load address, file offset $00000000
			.byte $01, $08

.org $0801			; file offset $00000002
			.byte $0B, $08, $0A, $00, $9E
			.byte "2061", $00
			.byte $00, $00
			LDA #$00
			STA $D020
			LDX #$00
BRANCH0814:	LDA DATA0820,X
			BEQ BRANCH081F
			JSR SUBFFD2
			INX
			BNE BRANCH0814
BRANCH081F:	RTS

DATA0820:	.byte "HELLO", $00

SUBFFD2 = $FFD2