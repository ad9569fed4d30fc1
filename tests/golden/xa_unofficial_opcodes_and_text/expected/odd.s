; xa -M -o odd.rebuilt.bin odd.s


* = $8000			; file offset $00000000
			.byt $A7, $10		; LAX			; 
			.byt $CB, $05		; AXS			; 
			.byt $4B, $01		; ALR			; 
			.byt $E7, $20		; ISC			; 
			.byt $DF, $34, $12		; DCP			; 
			LDA !$0010			; 
			LDA DATA8014,X			; 
JUMP8011:	JMP JUMP8011		; 
DATA8014:	.byt $48, $69, $5C		; Hi.; from $800E
			.asc "there"		; ther e
			.byt $2F, $78, $5E, $79, $22		; .x^y "
			.asc "z said "		; z sa id 
			.byt $2F		; .
			.asc "* no *"		; * no  *
			.byt $2F, $00		; ..
			.dsb $8045 - *, $FF		; .... .... .... .... ....
