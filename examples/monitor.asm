; monitor: a small monitor for the sbc machine (morva --machine sbc).
; It starts from the reset vector, prints a prompt through the 6850 ACIA at
; $A000, reads a command line with echo and backspace, and answers it:
;   d ADDR    the 16 bytes from ADDR in hexadecimal
;   ?         the commands
; An empty line prompts again; anything else is answered with "?".
status  equ   $a000         ; ACIA: control (write), status (read)
data    equ   $a001         ; ACIA: transmit (write), receive (read)
line    equ   $0100         ; the command line, zero-ended
length  equ   32            ; characters the line holds

        org   $c000
reset   lds   #$8000
        lda   #$03          ; master reset
        sta   status
        lda   #$15          ; 8 bits, 1 stop bit, clock divided by 16
        sta   status
        ldx   #banner
        jsr   puts
prompt  ldx   #ready
        jsr   puts
        jsr   getline
        lda   line
        beq   prompt        ; an empty line
        cmpa  #'d
        beq   dump
        cmpa  #'?
        beq   help
what    ldx   #unknown
        jsr   puts
        bra   prompt
help    ldx   #commands
        jsr   puts
        bra   prompt

; d ADDR: the address, a colon and 16 bytes.
dump    ldx   #line+1
        jsr   gethex
        bcs   what
        tfr   d,y
        jsr   puthex16
        lda   #':
        jsr   putc
        ldb   #16
        pshs  b             ; bytes left
nextb   lda   #$20
        jsr   putc
        lda   ,y+
        jsr   puthex8
        dec   ,s
        bne   nextb
        leas  1,s
        jsr   crlf
        bra   prompt

; putc: sends A once the transmit register is empty (TDRE, status bit 1).
putc    pshs  b
txwait  ldb   status
        bitb  #$02
        beq   txwait
        sta   data
        puls  b,pc

; getc: A := the next received byte (RDRF, status bit 0).
getc    lda   status
        bita  #$01
        beq   getc
        lda   data
        rts

; puts: sends the zero-ended text at X.
puts    lda   ,x+
        beq   putsend
        bsr   putc
        bra   puts
putsend rts

crlf    lda   #13
        bsr   putc
        lda   #10
        bra   putc

; getline: reads a line into line with echo until CR; BS or DEL takes back
; the last character; a full line takes no more.
getline ldx   #line
glnext  bsr   getc
        cmpa  #13
        beq   glend
        cmpa  #8
        beq   glback
        cmpa  #127
        beq   glback
        cmpx  #line+length
        beq   glnext
        sta   ,x+
        bsr   putc
        bra   glnext
glback  cmpx  #line
        beq   glnext
        leax  -1,x
        lda   #8            ; back, blank, back
        bsr   putc
        lda   #$20
        bsr   putc
        lda   #8
        bsr   putc
        bra   glnext
glend   clr   ,x
        bra   crlf

; gethex: D := the hexadecimal number at X after any blanks; C set when
; there is no digit there.
gethex  clr   ,-s           ; the value, a word on the stack
        clr   ,-s
ghskip  lda   ,x+
        cmpa  #$20
        beq   ghskip
        bsr   hexval
        bcs   ghnone
ghdigit ldb   #4            ; value := value * 16 + digit
ghshift asl   1,s
        rol   ,s
        decb
        bne   ghshift
        ora   1,s
        sta   1,s
        lda   ,x+
        bsr   hexval
        bcc   ghdigit
        puls  d
        andcc #$fe
        rts
ghnone  puls  d
        orcc  #$01
        rts

; hexval: A := the value of the hexadecimal digit in A (either case);
; C set when A holds no such digit.
hexval  suba  #'0
        cmpa  #9
        bls   hvok
        suba  #7            ; 'A'-'F'
        cmpa  #10
        blo   hvbad
        cmpa  #15
        bls   hvok
        suba  #32           ; 'a'-'f'
        cmpa  #10
        blo   hvbad
        cmpa  #15
        bls   hvok
hvbad   orcc  #$01
        rts
hvok    andcc #$fe
        rts

; puthex16: D as four digits; puthex8: A as two.
puthex16 pshs b
        bsr   puthex8
        puls  a
puthex8 pshs  a
        lsra
        lsra
        lsra
        lsra
        bsr   digit
        puls  a
        anda  #$0f
digit   adda  #'0
        cmpa  #'9
        bls   digout
        adda  #7
digout  jmp   putc

banner  fcc   "MORVA sbc monitor"
        fcb   13,10,0
ready   fcn   "> "
unknown fcc   "?"
        fcb   13,10,0
commands fcc  "d ADDR  dump 16 bytes"
        fcb   13,10
        fcc   "?       this list"
        fcb   13,10,0

        org   $fff2         ; SWI3 SWI2 FIRQ IRQ SWI NMI: start again
        fdb   reset,reset,reset,reset,reset,reset
        fdb   reset         ; reset
        end   reset
