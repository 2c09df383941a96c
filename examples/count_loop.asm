; count_loop: a busy loop of 6,291,713 instructions, then BRA * at $101D.
        org   $1000
        ldu   #64           ; 64 passes
outer   ldx   #0
inner   leax  1,x
        tfr   x,d
        addd  #3
        std   $2000
        cmpx  #$4000
        bne   inner         ; 16,384 times
        leau  -1,u
        cmpu  #0
        bne   outer
done    bra   done
        end   $1000
