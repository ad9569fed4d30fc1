

#org $0000, $FFFFFFF0			;; 