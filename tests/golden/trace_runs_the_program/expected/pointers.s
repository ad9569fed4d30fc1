; ca65 pointers.s -o pointers.o && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 pointers.o -o pointers.rebuilt.nes
.setcpu "6502X"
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

; PRG bank 0 at $8000: mirrored at $8000 and $C000; its reset vector points here; 17 bytes neither reached nor read, which a code/data log (CDL) would settle

.org $8000			; file offset $00000010
RESET:	SEI
			CLD
			LDX #$FF
			TXS
			LDA #<JUMP80A0
			STA $C0
			LDA #>JUMP80A0
			STA $C1
			LDA #$80
			STA PPUCTRL
JUMP8012:	JSR SUB807F
			.byte "HELLO", $00
JUMP801B:	LDA #<DATA80AD
			STA $A2
			LDA #>DATA80AD
			STA $A3
			LDY $10
			JSR SUB805E
			LDA $11
			AND #$03
			ASL
			STA $08
			LDA #<JUMP8055
			CLC
			ADC $08
			STA $08
			LDA #>JUMP8055
			ADC #$00
			STA $09
			JSR SUB8052
			LAX $12
			SAX $13
			DCP $14
			ISC $15
BRANCH8047:	LDA $10
			CMP $16
			BEQ BRANCH8047
			STA $16
			JMP JUMP8012

SUB8052:	JMP (JUMP0008)
JUMP8055:	INC $20
JUMP8057:	INC $21
JUMP8059:	INC $22
JUMP805B:	INC $23
			RTS

SUB805E:	TYA
			AND #$03
			ASL
			TAY
			LDA ($A2),Y
			STA $A0
			INY
			LDA ($A2),Y
			STA $A1
			JMP (JUMP00A0)
JUMP806F:	INC $30
			RTS

JUMP8072:	DEC $30
			RTS

JUMP8075:	LDA #$01
			STA $31
			RTS

JUMP807A:	LDA #$00
			STA $31
			RTS

SUB807F:	PLA
			STA $0E
			PLA
			STA $0F
			LDY #$00
JUMP8087:	INC $0E
			BNE BRANCH808D
			INC $0F
BRANCH808D:	LDA ($0E),Y
			BEQ BRANCH8097
			STA PPUDATA
			JMP JUMP8087
BRANCH8097:	INC $0E
			BNE BRANCH809D
			INC $0F
BRANCH809D:	JMP (JUMP000E)
JUMP80A0:	INC $10
			LDA $10
			AND #$07
			STA $11
			RTI

NMI:	JMP (JUMP00C0)
IRQ:	RTI

DATA80AD:	.word JUMP806F, JUMP8072, JUMP8075, JUMP807A
			.byte "NES TEST PROGRAM", $00
			.res $BFFA - *, $FF
			.word NMI, RESET, IRQ
.assert * = $C000, error, "PRG bank 0 must end at $C000"

JUMP0008 = $0008
JUMP000E = $000E
JUMP00A0 = $00A0
JUMP00C0 = $00C0