; puthex: two routines to be called on their own, as a batch test calls
; them (puthex.script). Loaded at $1000 and started there, it prints "3C"
; and loops at done.
;
; puthex prints A as two hexadecimal digits through $FF00 and keeps A;
; isdigit returns C set when A holds an ASCII decimal digit, else C clear.
        org   $1000
start   lda   #$ff          ; output flows on from the cursor
        sta   $ff01
        lda   #$3c
        bsr   puthex
done    bra   done
puthex  pshs  a
        lsra                ; the high four bits first
        lsra
        lsra
        lsra
        bsr   digit
        lda   ,s            ; then the low four
        bsr   digit
        puls  a,pc
digit   anda  #$0f
        adda  #'0'
        cmpa  #'9'
        bls   print
        adda  #'A'-'9'-1    ; $0A-$0F as A-F
print   sta   $ff00
        rts
isdigit cmpa  #'0'
        bcs   notdigit      ; below '0', C is set: clear it
        cmpa  #'9'+1        ; C set below ':', so for '0'-'9'
        rts
notdigit andcc #$fe
        rts
        end   $1000
