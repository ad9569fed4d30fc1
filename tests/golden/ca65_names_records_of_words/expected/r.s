; ca65 r.s -o r.o && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 r.o -o records.rebuilt.nes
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

; PRG bank 0 at $C000: mirrored at $8000 and $C000; its reset vector points here; 10 bytes neither reached nor read, which a code/data log (CDL) would settle

.org $C000			; file offset $00000010
RESET:	SEI
			LDX #$FF
			TXS
			LDX #$00
			JSR SUBC011
			LDX #$07
			JSR SUBC011
JUMPC00E:	JMP JUMPC00E

SUBC011:	LDY #$00
BRANCHC013:	LDA DATAC029,X
			STA $10
			LDA DATAC029+1,X
			STA $11
			LDA ($10),Y
			INX
			INX
			INY
			CPY #$03
			BNE BRANCHC013
			RTS

NMI:	
IRQ:	RTI

			.byte $30
DATAC029:	.word DATAC03D, DATAC046, DATAC048
			.byte $70
			.word DATAC041, DATAC046, DATAC048
			.byte $B0
			.word DATAC044, DATAC046, DATAC048
DATAC03D:	.byte $0F, $0C, $08, $00
DATAC041:	.byte $0A, $05, $00
DATAC044:	.byte $04, $00
DATAC046:	.byte $00, $00
DATAC048:	.byte $00, $00
			.res $FFFA - *, $FF
			.word NMI, RESET, IRQ
.assert * = $10000, error, "PRG bank 0 must end at $10000"

DATAC02A = DATAC029+1