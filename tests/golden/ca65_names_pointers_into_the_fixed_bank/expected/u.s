; ca65 u.s -o u.o && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 u.o -o uxrom.rebuilt.nes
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
			.byte $4E, $45, $53, $1A, $03, $00, $20, $00, $00, $00, $00, $00, $00, $00, $00, $00

; PRG bank 0 at $8000: one of the banks switched in here; 5 bytes neither reached nor read, which a code/data log (CDL) would settle

.org $8000			; file offset $00000010

SUB00_8000:	LDA #<DATAC100
			LDX #>DATAC100
			JSR SUBC0F0
			RTS

			.res $8020 - *, $FF
DATA00_8020:	.byte "TITLE", $00
			.res $C000 - *, $FF
.assert * = $C000, error, "PRG bank 0 must end at $C000"

; PRG bank 1 at $8000: one of the banks switched in here

.org $8000			; file offset $00004010
			.res $C000 - *, $FF
.assert * = $C000, error, "PRG bank 1 must end at $C000"

; PRG bank 2 at $C000: fixed here; 15 bytes neither reached nor read, which a code/data log (CDL) would settle

.org $C000			; file offset $00008010
RESET:	SEI
			LDX #$FF
			TXS
			LDA #$00
			STA DATAC053
			JSR SUB00_8000
			LDA #<DATAC05D
			LDX #>DATAC05D
			STA $10
			STX $11
			LDY #$00
			LDA #$04
			CLC
			ADC DATAC054
			STA $12
			LDA DATAC054+1
			ADC #$00
			STA $13
			LDA ($12),Y
			LDA #<DATAC104
			STA $14
			LDA #>DATAC104
			STA $15
			LDA #<DATA00_8020
			STA $18
			LDA #>DATA00_8020
			STA $19
			LDA ($18),Y
			LDA DATAC05F
			STA $1A
			LDA DATAC05F+1
			STA $1B
			INC $1A
			LDA ($1A),Y
			LDA $00
			BEQ BRANCHC04F
			LDA ($14),Y
			LDA ($10),Y
BRANCHC04F:	
JUMPC04F:	JMP JUMPC04F
NMI:	
IRQ:	RTI

DATAC053:	.byte $00
DATAC054:	.word DATAC057
			.byte $07
DATAC057:	.byte $01, $02, $03, $04, $05, $06
DATAC05D:	.byte $20, $21
DATAC05F:	.word DATAC05D
			.res $C0F0 - *, $EA

SUBC0F0:	STA $16
			STX $17
			LDY #$00
			LDA ($16),Y
			RTS

			.byte $EA, $EA, $EA, $EA, $EA, $EA, $EA
DATAC100:	.byte $0F, $00, $10, $30
DATAC104:	.res $FFFA - *, $00
			.word NMI, RESET, IRQ
.assert * = $10000, error, "PRG bank 2 must end at $10000"

DATAC055 = DATAC054+1
DATAC060 = DATAC05F+1
SUB8000 = $8000