; 64tass -q --flat -Wno-wrap-pc -o tables.rebuilt.nes tables.asm
.cpu "6502"
.logical 0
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

; PRG bank 0 at $C000: mirrored at $8000 and $C000; its reset vector points here; 1 byte neither reached nor read, which a code/data log (CDL) would settle

.here
.logical $C000			; file offset $00000010
RESET:	LDY #$00
			LDX #$00
			JSR SUBC012
			LDX #$06
			JSR SUBC012
			JSR SUBC022
JUMPC00F:	JMP JUMPC00F

SUBC012:	LDA DATAC031,X
			STA $00
			LDA DATAC031+1,X
			STA $01
			LDA ($00),Y
			STA $0300
			RTS

SUBC022:	LDX #$00
BRANCHC024:	LDA DATAC040,X
			STA PPUDATA
			INX
			CPX #$10
			BNE BRANCHC024
			RTS

NMI:	
IRQ:	RTI

DATAC031:	.word DATAC03B, DATAC03C, DATAC03D, DATAC03E
			.word DATAC03F
DATAC03B:	.byte $01
DATAC03C:	.byte $02
DATAC03D:	.byte $03
DATAC03E:	.byte $04
DATAC03F:	.byte $05
DATAC040:	.fill 16, $0F
			.byte $01
			.fill $FFFA - *, $FF
			.word NMI, RESET, IRQ
.cerror * != $0000, "PRG bank 0 must end at $10000"

DATAC032 = DATAC031+1
.here
