; ca65 bits.s -o bits.o && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 bits.o -o bits.rebuilt.nes
.setcpu "65C02"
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
			.byte $4E, $45, $53, $1A, $03, $00, $20, $00, $00, $00, $00, $00, $00, $00, $00, $00

; PRG bank 0 at $8000: one of the banks switched in here

.org $8000			; file offset $00000010

SUB00_8000:	BBR0 $10,BRANCH00_8005
			NOP
			NOP
BRANCH00_8005:	LDA #$00
			RTS

			.res $C000 - *, $FF
.assert * = $C000, error, "PRG bank 0 must end at $C000"

; PRG bank 1 at $8000: one of the banks switched in here

.org $8000			; file offset $00004010

SUB01_8000:	BBR0 $10,BRANCH01_8005
			NOP
			NOP
BRANCH01_8005:	LDA #$01
			RTS

			.res $C000 - *, $FF
.assert * = $C000, error, "PRG bank 1 must end at $C000"

; PRG bank 2 at $C000: fixed here

.org $C000			; file offset $00008010
RESET:	SEI
			LDA #$00
			STA DATAC0F0
			JSR SUB00_8000
			LDA #$01
			STA DATAC0F1
			JSR SUB01_8000
JUMPC011:	JMP JUMPC011
			.res $C0F0 - *, $FF
DATAC0F0:	.byte $00
DATAC0F1:	.byte $01, $FF, $FF, $FF, $FF, $FF, $FF, $FF
			.byte $FF, $FF, $FF, $FF, $FF, $FF, $FF
NMI:	
IRQ:	RTI

			.res $FFFA - *, $FF
			.word NMI, RESET, IRQ
.assert * = $10000, error, "PRG bank 2 must end at $10000"

SUB8000 = $8000