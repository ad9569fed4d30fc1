; ca65 s.s -o s.o && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 s.o -o strings.rebuilt.nes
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

; PRG bank 0 at $C000: mirrored at $8000 and $C000; its reset vector points here; 27 bytes neither reached nor read, which a code/data log (CDL) would settle

.org $C000			; file offset $00000010
RESET:	SEI
			LDX #$FF
			TXS
			LDX #$01
			LDA #<DATAC029
			CLC
			ADC DATAC024,X
			STA $10
			LDA #>DATAC029
			ADC #$00
			STA $11
			LDY #$00
			LDA ($10),Y
			LDX #$03
			LDY DATAC024,X
			LDA DATAC029,Y
JUMPC020:	JMP JUMPC020
NMI:	
IRQ:	RTI

DATAC024:	.byte DATAC029-DATAC029, DATAC02F-DATAC029, DATAC035-DATAC029, DATAC03A-DATAC029, DATAC041-DATAC029
DATAC029:	.byte "Alice", $00
DATAC02F:	.byte "Bruno", $00
DATAC035:	.byte "Clem", $00
DATAC03A:	.byte "Dorian", $00
DATAC041:	.byte $45, $76, $65, $00, $01, $02, $03, $04
			.res $FFFA - *, $FF
			.word NMI, RESET, IRQ
.assert * = $10000, error, "PRG bank 0 must end at $10000"
