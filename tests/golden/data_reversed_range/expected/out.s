
#org $0000, $00000010, $FFFFFFF8		;; 
