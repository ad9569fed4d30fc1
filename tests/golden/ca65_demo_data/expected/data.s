; ca65 data.s -o data.o && ld65 -t none -D __STACKSTART__=0x1000000 -D __STACKSIZE__=0 data.o -o demo.rebuilt.bin

.org $C03A		; file offset $0000003A, $03 bytes
			.byte $F8			; C03A 0000003A	;; 
			.byte $60			; C03B 0000003B	;; 
			.byte $48			; C03C 0000003C	;; 
