; acme -f plain -o odd.rebuilt.bin odd.s
!cpu 6510
* = 0
!pseudopc 0 {


}
!pseudopc $8000 {		; file offset $00000000
			LAX $10			; 
			SBX #$05			; 
			ALR #$01			; 
			ISC $20			; 
			DCP $1234,X			; 
			LDA+2 $0010			; 
			LDA DATA8014,X			; 
JUMP8011:	JMP JUMP8011		; 
DATA8014:	!byte $48, $69, $5C		; Hi.; from $800E
			!text "there"		; ther e
			!byte $2F, $78, $5E, $79, $22		; .x^y "
			!text "z said "		; z sa id 
			!byte $2F		; .
			!text "* no *"		; * no  *
			!byte $2F, $00		; ..
			!fill $8045 - *, $FF		; .... .... .... .... ....

}
