; ca65 warnings.s -o warnings.o && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 warnings.o -o warnings.rebuilt.nes
.setcpu "6502"
PPUCTRL = $2000
PPUMASK = $2001
PPUSTATUS = $2002
OAMADDR = $2003
OAMDATA = $2004
PPUSCROLL = $2005
PPUADDR = $2006
PPUDATA = $2007
SQ1_VOL = $4000
SQ1_SWEEP = $4001
SQ1_LO = $4002
SQ1_HI = $4003
SQ2_VOL = $4004
SQ2_SWEEP = $4005
SQ2_LO = $4006
SQ2_HI = $4007
TRI_LINEAR = $4008
TRI_LO = $400A
TRI_HI = $400B
NOISE_VOL = $400C
NOISE_LO = $400E
NOISE_HI = $400F
DMC_FREQ = $4010
DMC_RAW = $4011
DMC_START = $4012
DMC_LEN = $4013
OAMDMA = $4014
SND_CHN = $4015
JOY1 = $4016
JOY2 = $4017
APU_FRAME = $4017


; iNES header, file offset $00000000
			.byte $4E, $45, $53, $1A, $01, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00, $00

; PRG bank 0 at $C000: mirrored at $8000 and $C000; its reset vector points here; 67 bytes neither reached nor read, which a code/data log (CDL) would settle; 1 place among them looks like a JSR or JMP into this bank, left as numbers: an edit before what they call moves it

.org $C000			; file offset $00000010
RESET:	JSR SUBC006
JUMPC003:	JMP JUMPC003

SUBC006:	LDX #$00
			LDA DATAC040,X
			AND DATAC030,X
			STA $10
			RTS

NMI:	
IRQ:	RTI

			.byte $20, $06, $C0, $60, $FF, $FF, $FF, $FF		; may be JSR $C006, left as numbers
			.byte $FF, $FF, $FF, $FF, $FF, $FF
			.byte "HI SCORE "
			.byte $06, $C0, $00, $FF, $FF, $FF, $FF
DATAC030:	.byte $01, $02, $04, $08, $10, $20, $06, $C0
			.byte $02, $FF, $FF, $FF, $FF, $FF, $FF, $FF
DATAC040:	.byte $11, $22, $33, $44
			.res 24, $FF
			.byte $55, $55, $55, $55, $54, $55, $55, $55
			.byte $55, $55, $54, $55, $55, $55, $55, $55
			.byte $80
			.byte "HELLO WORLD", $00
			.res $FFFA - *, $FF
			.word NMI, RESET, IRQ
.assert * = $10000, error, "PRG bank 0 must end at $10000"
