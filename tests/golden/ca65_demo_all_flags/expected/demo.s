; ca65 demo.s -o demo.o && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 demo.o -o demo.rebuilt.bin
.setcpu "6502"


.org $C000			; file offset $00000000
			SEI					; C000 00000000	;; 
			CLD					; C001 00000001	;; 
			LDX #$FF			; C002 00000002	;; 
			TXS					; C004 00000004	;; 
			JSR SUBC01B			; C005 00000005	;; 
			JSR SUBC026			; C008 00000008	;; 
BRANCHC00B:	LDA $10			; C00B 0000000B	;; 
			JSR SUBC031			; C00D 0000000D	;; 
			INC $10			; C010 00000010	;; 
			LDA $10			; C012 00000012	;; 
			CMP #$40			; C014 00000014	;; 
			BNE BRANCHC00B		; C016 00000016	;; 
			JMP (JUMPC04C)		; C018 00000018	;; 

SUBC01B:	LDA #$00			; C01B 0000001B	;; 
			LDX #$00			; C01D 0000001D	;; 
BRANCHC01F:	STA $0200,X			; C01F 0000001F	;; 
			INX					; C022 00000022	;; 
			BNE BRANCHC01F		; C023 00000023	;; 
			RTS					; C025 00000025	;; 

SUBC026:	LDY #$07			; C026 00000026	;; 
BRANCHC028:	LDA $C044,Y			; C028 00000028	;; 
			STA ($12),Y			; C02B 0000002B	;; 
			DEY					; C02D 0000002D	;; 
			BPL BRANCHC028		; C02E 0000002E	;; 
			RTS					; C030 00000030	;; 

SUBC031:	LDX #$10			; C031 00000031	;; 
BRANCHC033:	LDY #$00			; C033 00000033	;; 
BRANCHC035:	DEY					; C035 00000035	;; 
			BNE BRANCHC035		; C036 00000036	;; 
			DEX					; C038 00000038	;; 
			BNE BRANCHC033		; C039 00000039	;; 
			RTS					; C03B 0000003B	;; 

			PHA					; C03C 0000003C	;; 
			LDA $10			; C03D 0000003D	;; 
			STA $0200			; C03F 0000003F	;; 
			PLA					; C042 00000042	;; 
			RTI					; C043 00000043	;; 

			ORA ($02,X)			; C044 00000044	;; 
			.byte $04			; C046 00000046	;; Illegal Opcode
			PHP					; C047 00000047	;; 
			BPL BRANCHC06A		; C048 00000048	;; 
			RTI					; C04A 0000004A	;; 

			.byte $80			; C04B 0000004B	;; Illegal Opcode
JUMPC04C:	BRK					; C04C 0000004C	;; 
			.byte $C0		; CPY, cut at the end of the range			; C04D 0000004D	;; 

BRANCHC06A = $C06A