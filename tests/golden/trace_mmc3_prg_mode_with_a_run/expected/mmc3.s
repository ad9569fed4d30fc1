; ca65 mmc3.s -o mmc3.o && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 mmc3.o -o mmc3.rebuilt.nes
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
MMC3_BANK_SELECT = $8000
MMC3_BANK_DATA = $8001
MMC3_MIRRORING = $A000
MMC3_PRG_RAM = $A001
MMC3_IRQ_LATCH = $C000
MMC3_IRQ_RELOAD = $C001
MMC3_IRQ_DISABLE = $E000
MMC3_IRQ_ENABLE = $E001


; iNES header, file offset $00000000
			.byte $4E, $45, $53, $1A, $02, $00, $40, $00, $00, $00, $00, $00, $00, $00, $00, $00

; PRG bank 0 at $8000: one of the banks switched in here; 5 bytes neither reached nor read, which a code/data log (CDL) would settle

.org $8000			; file offset $00000010
			.byte $A9, $00, $85, $10, $60
			.res $A000 - *, $FF
.assert * = $A000, error, "PRG bank 0 must end at $A000"

; PRG bank 1 at $8000: one of the banks switched in here

.org $8000			; file offset $00002010

SUB01_8000:	LDA #$01
			STA $10
			RTS

			.res $A000 - *, $FF
.assert * = $A000, error, "PRG bank 1 must end at $A000"

; PRG bank 2 at $8000: where the program runs it

.org $8000			; file offset $00004010

SUB02_8000:	LDA #$02
			STA $10
			RTS

			.res $A000 - *, $FF
.assert * = $A000, error, "PRG bank 2 must end at $A000"

; PRG bank 3 at $E000: fixed here

.org $E000			; file offset $00006010
RESET:	SEI
			LDA #$46
			STA MMC3_BANK_SELECT
			LDA #$01
			STA MMC3_BANK_DATA
			JSR SUB02_8000
			LDA #$06
			STA MMC3_BANK_SELECT
			LDA #$01
			STA MMC3_BANK_DATA
			JSR SUB01_8000
JUMPE01B:	JMP JUMPE01B
NMI:	
IRQ:	RTI

			.res $FFFA - *, $FF
			.word NMI, RESET, IRQ
.assert * = $10000, error, "PRG bank 3 must end at $10000"

SUB8000 = $8000