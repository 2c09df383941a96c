; greeting: prints a greeting in the display area at column 30, row 9.
; Each character written to $FF00 is drawn at the column in $FF01 and the
; row in $FF02, so the loop moves the column on after every character.
        org   $1000
        lda   #30           ; column 30
        sta   $ff01
        lda   #9            ; row 9
        sta   $ff02
        ldx   #message
next    lda   ,x+
        beq   done          ; a zero byte ends the text
        sta   $ff00         ; draw the character
        inc   $ff01         ; next column
        bra   next
done    bra   done          ; stop with Esc or a breakpoint here
message fcc   "Hello"
        fcc   " from"
        fcc   " the "
        fcc   "6809!"
        fcb   0
        end   $1000
