; ca65 demo.s -o demo.o && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 demo.o -o demo.rebuilt.bin
.setcpu "6502"
counter = $0010
pointer = $0012
PPUDATA = $2007


.org $C000			; file offset $00000000
reset:	SEI		; the game starts here
			CLD
			LDX #$FF
			TXS
			JSR clear_buffer
			JSR SUBC026
BRANCHC00B:	LDA counter
			JSR delay
			INC counter
			LDA counter
			CMP #$40
			BNE BRANCHC00B
			JMP (vector)

clear_buffer:	LDA #$00
			LDX #$00
BRANCHC01F:	STA $0200,X
			INX
			BNE BRANCHC01F
			RTS

SUBC026:	LDY #$07
BRANCHC028:	LDA table,Y
			STA (pointer),Y
			DEY
			BPL BRANCHC028
			RTS

delay:	LDX #$10		; waits a while
BRANCHC033:	LDY #$00
BRANCHC035:	DEY
			BNE BRANCHC035
			DEX
			BNE BRANCHC033
			RTS

			.byte $48, $A5, $10, $8D, $00, $02, $68, $40
table:	.byte $01, $02, $04, $08, $10, $20, $40, $80		; eight bits
vector:	.byte $00, $C0

LDA_ = $C003