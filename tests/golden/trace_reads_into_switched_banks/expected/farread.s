; ca65 farread.s -o farread.o && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 farread.o -o farread.rebuilt.nes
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
			.byte $4E, $45, $53, $1A, $04, $00, $20, $00, $00, $00, $00, $00, $00, $00, $00, $00

; PRG bank 0 at $8000: one of the banks switched in here

.org $8000			; file offset $00000010
			.res $8020 - *, $FF
DATA00_8020:	.byte $24
			.res $C000 - *, $FF
.assert * = $C000, error, "PRG bank 0 must end at $C000"

; PRG bank 1 at $8000: one of the banks switched in here

.org $8000			; file offset $00004010
			.res $8010 - *, $FF
DATA01_8010:	.byte $42
			.res $C000 - *, $FF
.assert * = $C000, error, "PRG bank 1 must end at $C000"

; PRG bank 2 at $8000: one of the banks switched in here

.org $8000			; file offset $00008010
			.res $C000 - *, $FF
.assert * = $C000, error, "PRG bank 2 must end at $C000"

; PRG bank 3 at $C000: fixed here

.org $C000			; file offset $0000C010
RESET:	SEI
			LDA #$01
			STA $8000
			LDA DATA01_8010
			STA $00
			LDA #$00
			STA $8000
			LDX DATA00_8020
			STX $01
NMI:	
IRQ:	
JUMPC015:	JMP JUMPC015
			.res $FFFA - *, $FF
			.word NMI, RESET, IRQ
.assert * = $10000, error, "PRG bank 3 must end at $10000"
