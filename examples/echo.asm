; echo: echoes every key typed during a Run into the display area.
; $FF08 reads 1 while a key waits; reading $FF09 takes the key. A column
; beyond the display in $FF01 makes the output flow on from the cursor.
        org   $1000
        lda   #$ff          ; no fixed column
        sta   $ff01
wait    lda   $ff08         ; a key ready?
        beq   wait
        lda   $ff09         ; take the key
        cmpa  #13           ; Enter comes as 13 or 10
        beq   newline
        cmpa  #10
        beq   newline
        sta   $ff00         ; draw the character
        bra   wait
newline lda   #13           ; carriage return
        sta   $ff00
        lda   #10           ; line feed
        sta   $ff00
        bra   wait
        end   $1000
