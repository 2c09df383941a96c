; sync_echo: echoes keys like echo, but waits in SYNC instead of polling,
; so the host is idle while nothing is typed.
        org   $1000
        lda   #$ff          ; no fixed column
        sta   $ff01
wait    sync                ; sleep until a key
        lda   $ff09         ; take the key
        sta   $ff00         ; draw it
        bra   wait
        end   $1000
