; dasm odd.s -f3 -oodd.rebuilt.bin
	processor 6502
	org 0
	rorg 0


	rend
	rorg $8000			; file offset $00000000
			LAX $10			; 
			SBX #$05			; 
			ASR #$01			; 
			ISB $20			; 
			DCP $1234,X			; 
			LDA.w $0010			; 
			LDA DATA8014,X			; 
JUMP8011:	JMP JUMP8011		; 
DATA8014:	.byte $48, $69, $5C		; Hi.; from $800E
			.byte "there"		; ther e
			.byte $2F, $78, $5E, $79, $22		; .x^y "
			.byte "z said "		; z sa id 
			.byte $2F		; .
			.byte "* no *"		; * no  *
			.byte $2F, $00		; ..
			ds $8045 - *, $FF		; .... .... .... .... ....

	rend
