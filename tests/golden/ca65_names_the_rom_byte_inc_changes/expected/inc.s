; ca65 inc.s -o inc.o && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 inc.o -o inc.rebuilt.nes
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
MMC1_CONTROL = $8000
MMC1_CHR0 = $A000
MMC1_CHR1 = $C000
MMC1_PRG = $E000


; iNES header, file offset $00000000
			.byte $4E, $45, $53, $1A, $01, $00, $10, $00, $00, $00, $00, $00, $00, $00, $00, $00

; PRG bank 0 at $C000: mirrored at $8000 and $C000; its reset vector points here

.org $C000			; file offset $00000010
RESET:	INC DATAC006
JUMPC003:	JMP JUMPC003
DATAC006:	.byte $80
NMI:	
IRQ:	RTI

			.res $FFFA - *, $FF
			.word NMI, RESET, IRQ
.assert * = $10000, error, "PRG bank 0 must end at $10000"
