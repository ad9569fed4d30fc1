; ca65 rom.s -o rom.o && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 rom.o -o rom.rebuilt.bin
.setcpu "6502"


.org $8000			; file offset $00000000
			LDX #$00			; 8000 00000000	;; 
JUMP8002:	LDA DATA8010,X			; 8002 00000002	;; 
			BEQ BRANCH800C		; 8005 00000005	;; 
			INX					; 8007 00000007	;; 
			JMP JUMP8002		; 8008 00000008	;; 
			.byte $60		; 800B 0000000B	;; `
BRANCH800C:	RTS					; 800C 0000000C	;; 

			.byte $60, $60, $60		; 800D 0000000D	;; ```
DATA8010:	.byte $0A		; 8010 00000010	;; .; from $8002
			.byte "Passed", $00		; 8011 00000011	;; Pass ed.
			.byte $61, $62, $22, $63, $64		; 8018 00000018	;; ab"c d
			.res 40, $FF		; 801D 0000001D	;; 
			.byte $EA, $EA, $EA		; 8045 00000045	;; ...
