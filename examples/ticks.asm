; ticks: counts a periodic timer's ticks and echoes what the ACIA receives,
; both by interrupt, on the machine of ticks.toml (the sbc with a 60 Hz
; timer on IRQ at $8000). Between interrupts it waits in CWAI, with the
; state already stacked.
status  equ   $a000         ; ACIA: control (write), status (read)
data    equ   $a001         ; ACIA: transmit (write), receive (read)
timer   equ   $8000         ; bit 7: a tick waits; any write acknowledges it
ticks   equ   $0000         ; the tick count, a word

        org   $c000
reset   lds   #$8000
        lda   #$03          ; master reset
        sta   status
        lda   #$95          ; 8 bits, 1 stop, divide by 16, receive interrupt
        sta   status
        ldd   #0
        std   ticks
idle    cwai  #$ef          ; I clear: wait for the next interrupt
        bra   idle

; The IRQ handler: both devices share the line, so it asks each.
irq     lda   timer
        bpl   serial        ; no tick waiting
        sta   timer         ; acknowledge it
        ldd   ticks
        addd  #1
        std   ticks
serial  lda   status
        bpl   done          ; the ACIA is not asking
        lda   data          ; takes the byte, which drops the request
        sta   data          ; and sends it back
done    rti

        org   $fff2         ; SWI3 SWI2 FIRQ
        fdb   reset,reset,reset
        fdb   irq           ; IRQ
        fdb   reset,reset   ; SWI NMI
        fdb   reset         ; reset
        end   reset
