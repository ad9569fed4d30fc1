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
			.byte $4E, $45, $53, $1A, $02, $00, $20, $00, $00, $00, $00, $00, $00, $00, $00, $00

; PRG bank 0 at $8000: fixed here

.org $8000			; file offset $00000010

SUB8000:	LDA #<DATAC100
			LDX #>DATAC100
			JSR SUBC0F0
			RTS

			.res $C000 - *, $FF
.assert * = $C000, error, "PRG bank 0 must end at $C000"

; PRG bank 1 at $C000: fixed here; 17 bytes neither reached nor read, which a code/data log (CDL) would settle

.org $C000			; file offset $00004010
RESET:	SEI
			LDX #$FF
			TXS
			LDA #$00
			STA $C03B
			JSR SUB8000
			LDA #<DATAC045
			LDX #>DATAC045
			STA $10
			STX $11
			LDY #$00
			LDA #$04
			CLC
			ADC DATAC03C
			STA $12
			LDA DATAC03C+1
			ADC #$00
			STA $13
			LDA ($12),Y
			LDA #<DATAC104
			STA $14
			LDA #>DATAC104
			STA $15
			LDA $00
			BEQ BRANCHC037
			LDA ($14),Y
			LDA ($10),Y
BRANCHC037:	
JUMPC037:	JMP JUMPC037
NMI:	
IRQ:	RTI

			.byte $00
DATAC03C:	.word DATAC03F
			.byte $07
DATAC03F:	.byte $01, $02, $03, $04, $05, $06
DATAC045:	.byte $20, $21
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
.assert * = $10000, error, "PRG bank 1 must end at $10000"

DATAC03D = DATAC03C+1