; basic: a small integer BASIC in ROM for the sbc machine (morva --machine sbc).
; It starts from the reset vector, sets up the 6850 ACIA at $A000, prints
; a banner and "OK", and reads lines with echo and backspace. A line that
; begins with a number is stored as a program line (a number alone deletes
; the line); any other line is carried out at once.
;
; Statements, several to a line when separated by ":":
;   PRINT item [;|, item]...   items are "text" or expressions; ";" joins,
;                              "," moves to the next column of eight; either
;                              at the end keeps the line open
;   [LET] V = expr             V one of the variables A to Z
;   IF expr THEN statement     or THEN a line number; anything but 0 is true
;   GOTO expr, GOSUB expr, RETURN
;   FOR V = expr TO expr [STEP expr] ... NEXT [V]
;   INPUT ["text";] V [, V]... asks "? " for each; a bad number asks again
;   END, REM text, LIST [from], RUN, NEW
; Numbers are 16-bit signed integers: + - * / with parentheses, unary minus,
; and = <> < > <= >= giving 1 for true and 0 for false; the arithmetic
; wraps, and division truncates toward zero. Numbers print without blanks
; around them. An error prints its message ("?DIVISION BY ZERO", with " IN
; 20" while a program runs) and returns to OK, with the program kept.
;
; A program line is kept as its number (a word) and its text, zero-ended;
; the lines follow one another in order of their numbers from program up to
; progend. The text pointer of the interpreter is Y throughout.
status  equ   $a000         ; ACIA: control (write), status (read)
data    equ   $a001         ; ACIA: transmit (write), receive (read)
linelen equ   72            ; characters a typed line holds
inlen   equ   32            ; characters an answer to INPUT holds
gosubs  equ   8             ; GOSUBs open at once
loops   equ   6             ; FOR loops open at once
frame   equ   10            ; a loop's entry: variable, limit, step, text, line
progtop equ   $7c00         ; the program ends below; the stack lives above
stack   equ   $8000

        org   $0000         ; the direct page
vars    rmb   2*26          ; A to Z
progend rmb   2             ; just past the last program line
curline rmb   2             ; the program line running, 0 for a typed one
lineno  rmb   2             ; the number of a line being stored
gosp    rmb   2             ; the next free GOSUB entry
forsp   rmb   2             ; the next free loop entry
column  rmb   1             ; where the next character goes on the terminal
gostack rmb   4*gosubs      ; each: the text after GOSUB, its line
gosend  equ   *
forstack rmb  frame*loops
forend  equ   *

        org   $0100
line    rmb   linelen+1     ; the typed line, zero-ended
inbuf   rmb   inlen+1       ; the answer to INPUT
        org   $0200
program equ   *             ; the program lines

        org   $c000
reset   lds   #stack
        lda   #$03          ; master reset
        sta   status
        lda   #$15          ; 8 bits, 1 stop bit, clock divided by 16
        sta   status
        clr   column
        ldx   #program
        stx   progend
        jsr   clear
        ldx   #banner
        jsr   puts

; ready: "OK", then lines until one is carried out.
ready   lds   #stack
        jsr   unwind
        jsr   fresh
        ldx   #ok
        jsr   puts
getcmd  ldx   #line
        ldb   #linelen
        jsr   getline
        jsr   upper
        ldy   #line
        jsr   skipsp
        tsta
        beq   getcmd        ; an empty line
        jsr   getnum
        bcs   stmt          ; no number: the line is carried out now
        jsr   store
        bra   getcmd

; stmt: carries out the statement at Y, then the ones after it. Whatever a
; statement left on the stack is dropped here, so that GOTO and the like
; may jump back in from anywhere.
stmt    lds   #stack
        ldx   #keywords
stnext  tst   ,x
        beq   stlet         ; no keyword: an assignment or nothing
        jsr   match
        beq   stfound
        leax  2,x           ; past the statement's routine
        bra   stnext
stfound jsr   [,x]
endst   jsr   skipsp
        cmpa  #':
        bne   enline
        leay  1,y
        bra   stmt
enline  tsta
        lbne  syntax
        ldx   curline
        beq   ready         ; a typed line is done
        leax  1,y           ; the next program line
        cmpx  progend
        bhs   ready         ; the end of the program
goline  stx   curline       ; run from the program line at X
        leay  2,x
        bra   stmt
stlet   jsr   skipsp
        tsta
        beq   endst         ; an empty statement
        cmpa  #':
        beq   endst
        jsr   let
        bra   endst

keywords fcs  "PRINT"
        fdb   print
        fcs   "LET"
        fdb   let
        fcs   "IF"
        fdb   if
        fcs   "GOTO"
        fdb   goto
        fcs   "GOSUB"
        fdb   gosub
        fcs   "RETURN"
        fdb   return
        fcs   "FOR"
        fdb   for
        fcs   "NEXT"
        fdb   next
        fcs   "INPUT"
        fdb   input
        fcs   "END"
        fdb   ready
        fcs   "REM"
        fdb   skipline
        fcs   "LIST"
        fdb   list
        fcs   "RUN"
        fdb   run
        fcs   "NEW"
        fdb   new
        fcb   0
kwthen  fcs   "THEN"
kwto    fcs   "TO"
kwstep  fcs   "STEP"

; The statements. Each is called with Y past its keyword and returns with Y
; past what it took; those that move to another line jump back to stmt.

; PRINT: the items, and a new line unless the last is followed by ; or ,.
print   jsr   skipsp
        tsta
        beq   prend
        cmpa  #':
        beq   prend
        cmpa  #'"
        beq   prtext
        jsr   expr
        jsr   putnum
        bra   prsep
prtext  leay  1,y
        jsr   putq
prsep   jsr   skipsp
        cmpa  #';
        beq   prsemi
        cmpa  #',
        beq   prcomma
prend   jmp   crlf
prcomma lda   #$20          ; at least one blank, up to a multiple of 8
        jsr   putc
        lda   column
        anda  #7
        bne   prcomma
prsemi  leay  1,y
        jsr   skipsp
        tsta
        beq   prrts
        cmpa  #':
        bne   print
prrts   rts

; LET V = expr (also without LET).
let     jsr   getvar
        lbcs  syntax
        pshs  x
        jsr   skipsp
        cmpa  #'=
        lbne  syntax
        leay  1,y
        jsr   expr
        puls  x
        std   ,x
        rts

; IF expr THEN statement, or THEN a line number. A false condition skips
; the rest of the line.
if      jsr   expr
        pshs  d
        ldx   #kwthen
        jsr   match
        lbne  syntax
        puls  d
        cmpd  #0
        beq   skipline
        jsr   getnum
        bcc   goto1
        jmp   stmt

; skipline: Y to the zero at the end of the line (REM too).
skipline lda  ,y+
        bne   skipline
        leay  -1,y
        rts

; GOTO expr.
goto    jsr   expr
goto1   jsr   findline
        lbne  noline
        jmp   goline

; GOSUB expr: keeps where to come back to, then goes to the line.
gosub   jsr   expr
        jsr   findline
        lbne  noline
        ldu   gosp
        cmpu  #gosend
        lbeq  deep
        sty   ,u++          ; the text after GOSUB
        ldd   curline
        std   ,u++
        stu   gosp
        jmp   goline

; RETURN: back to just after the last GOSUB.
return  ldu   gosp
        cmpu  #gostack
        lbeq  noret
        ldd   ,--u
        std   curline
        ldy   ,--u
        stu   gosp
        rts

; FOR V = start TO limit [STEP step]: sets V and opens a loop, which runs
; the text after the FOR statement again at each NEXT. A loop still open on
; the same variable is closed first, with the loops inside it.
for     jsr   getvar
        lbcs  syntax
        pshs  x             ; the variable
        jsr   skipsp
        cmpa  #'=
        lbne  syntax
        leay  1,y
        jsr   expr
        std   [,s]
        ldx   #kwto
        jsr   match
        lbne  syntax
        jsr   expr
        pshs  d             ; the limit
        ldx   #kwstep
        jsr   match
        bne   forone
        jsr   expr
        bra   forstep
forone  ldd   #1
forstep pshs  d             ; ,s step, 2,s limit, 4,s variable
        ldu   #forstack
forfind cmpu  forsp
        beq   fornew
        ldx   ,u
        cmpx  4,s
        beq   forhere
        leau  frame,u
        bra   forfind
fornew  cmpu  #forend
        lbeq  deep
forhere ldx   4,s
        stx   ,u
        ldd   2,s
        std   2,u
        ldd   ,s
        std   4,u
        sty   6,u           ; the text after the FOR statement
        ldd   curline
        std   8,u
        leau  frame,u
        stu   forsp
        leas  6,s
        rts

; NEXT [V]: steps the innermost loop's variable and runs its text again
; until the variable has passed the limit, then closes the loop.
next    ldu   forsp
        cmpu  #forstack
        lbeq  nofor
        leau  -frame,u
        jsr   getvar
        bcs   nxstep        ; no variable named
        cmpx  ,u
        lbne  nofor
nxstep  ldx   ,u
        ldd   ,x
        addd  4,u
        std   ,x
        tst   4,u
        bmi   nxdown
        cmpd  2,u
        bgt   nxdone
        bra   nxagain
nxdown  cmpd  2,u
        blt   nxdone
nxagain ldy   6,u
        ldd   8,u
        std   curline
        rts
nxdone  stu   forsp
        rts

; INPUT ["text";] V [, V]...: "? " and a line for each variable, asked
; again until it holds a number alone.
input   jsr   skipsp
        cmpa  #'"
        bne   invar
        leay  1,y
        jsr   putq
        jsr   skipsp
        cmpa  #';
        beq   innext
        cmpa  #',
        lbne  syntax
innext  leay  1,y
invar   jsr   getvar
        lbcs  syntax
        pshs  x
inask   ldx   #query
        jsr   puts
        pshs  y
        ldx   #inbuf
        ldb   #inlen
        jsr   getline
        tfr   x,y
        jsr   getsnum
        bcs   inredo
        pshs  d
        jsr   skipsp
        tsta
        puls  d
        bne   inredo
        puls  y
        puls  x
        std   ,x
        jsr   skipsp
        cmpa  #',
        beq   innext
        rts
inredo  puls  y
        ldx   #redo
        jsr   puts
        bra   inask

; LIST [from]: the program lines, from the first numbered from or higher.
list    jsr   getnum
        bcc   lsfrom
        ldd   #0
lsfrom  jsr   findline
lsline  cmpx  progend
        bhs   lsdone
        ldd   ,x++
        pshs  x
        jsr   putnum
        lda   #$20
        jsr   putc
        puls  x
        jsr   puts
        jsr   crlf
        bra   lsline
lsdone  rts

; RUN: from the first line, with the variables cleared.
run     bsr   clear
        ldx   #program
        cmpx  progend
        lbeq  ready         ; no program
        jmp   goline

; NEW: no program, and the variables cleared.
new     ldx   #program
        stx   progend
        bsr   clear
        jmp   ready

; clear: the variables to 0, and no GOSUB or loop open.
clear   ldx   #vars
clvar   clr   ,x+
        cmpx  #vars+2*26
        bne   clvar
; unwind: no program line running and no GOSUB or loop open, as after a
; program has stopped.
unwind  ldx   #0
        stx   curline
        ldx   #gostack
        stx   gosp
        ldx   #forstack
        stx   forsp
        rts

; Program lines.

; store: puts the line numbered D, whose text is at Y, in its place among
; the program lines, replacing one with the same number; a line with no
; text only removes that one.
store   cmpd  #0
        lble  syntax        ; 1 to 32767
        std   lineno
        jsr   findline
        bne   stnew
        tfr   x,u           ; the line to remove
        leax  2,x
stend   tst   ,x+
        bne   stend         ; X: the line after it
stdown  cmpx  progend
        bhs   stgone
        lda   ,x+
        sta   ,u+
        bra   stdown
stgone  stu   progend
        ldd   lineno
        jsr   findline      ; where the new line goes
stnew   jsr   skipsp
        tsta
        beq   strts         ; no text
        pshs  x             ; where the line goes
        tfr   y,x
stlen   tst   ,x+
        bne   stlen         ; X: past the text's zero
        pshs  y
        tfr   x,d
        subd  ,s++          ; the text's length with its zero
        addd  #2            ; and the number
        addd  progend       ; D: the new end
        cmpd  #progtop
        lbhi  nomem
        tfr   d,u
        ldx   progend
        std   progend
stup    cmpx  ,s            ; the lines after it move up
        beq   stput
        lda   ,-x
        sta   ,-u
        bra   stup
stput   puls  x
        ldd   lineno
        std   ,x++
stcopy  lda   ,y+
        sta   ,x+
        bne   stcopy
strts   rts

; findline: X := the first program line numbered D or higher (progend
; when there is none); Z set when it is numbered D.
findline pshs d
        ldx   #program
flnext  cmpx  progend
        bhs   flnone
        ldd   ,x
        cmpd  ,s
        bhs   flat
        leax  2,x
flskip  tst   ,x+
        bne   flskip
        bra   flnext
flat    puls  d,pc          ; Z from the comparison
flnone  andcc #$fb
        puls  d,pc

; Expressions: D := the value of the expression at Y, Y past it.

; expr: a sum, or two sums compared.
expr    bsr   sum
        pshs  d             ; the left side
        jsr   skipsp
        clr   ,-s           ; the relation: bit 0 <, bit 1 =, bit 2 >
exrel   lda   ,y
        ldb   #1
        cmpa  #'<
        beq   exbit
        ldb   #2
        cmpa  #'=
        beq   exbit
        ldb   #4
        cmpa  #'>
        bne   exhave
exbit   orb   ,s
        stb   ,s
        leay  1,y
        bra   exrel
exhave  tst   ,s+
        beq   exnone
        leas  -1,s
        bsr   sum           ; the right side
        cmpd  1,s
        beq   exeq
        bgt   exlt          ; right above left
        lda   #4
        bra   extest
exeq    lda   #2
        bra   extest
exlt    lda   #1
extest  anda  ,s
        beq   exfalse
        ldd   #1
        bra   exend
exfalse ldd   #0
exend   leas  3,s
        rts
exnone  puls  d,pc

; sum: terms added and subtracted.
sum     bsr   term
smore   pshs  d
        jsr   skipsp
        cmpa  #'+
        beq   sadd
        cmpa  #'-
        beq   ssub
        puls  d,pc
sadd    leay  1,y
        bsr   term
        addd  ,s++
        bra   smore
ssub    leay  1,y
        bsr   term
        jsr   negd
        addd  ,s++
        bra   smore

; term: factors multiplied and divided.
term    bsr   factor
tmore   pshs  d
        jsr   skipsp
        cmpa  #'*
        beq   tmul
        cmpa  #'/
        beq   tdiv
        puls  d,pc
tmul    leay  1,y
        bsr   factor
        pshs  d             ; ,s right, 2,s left: the low 16 bits of the
        lda   1,s           ; product are the same signed or not
        ldb   3,s
        mul                 ; low * low
        pshs  d
        lda   3,s
        ldb   4,s
        mul                 ; right low * left high, into the high byte
        addb  ,s
        stb   ,s
        lda   2,s
        ldb   5,s
        mul                 ; right high * left low, likewise
        addb  ,s
        stb   ,s
        puls  d
        leas  4,s
        bra   tmore
tdiv    leay  1,y
        bsr   factor
        puls  x
        jsr   divide
        bra   tmore

; factor: a number, a variable, -factor or (expr).
factor  jsr   skipsp
        cmpa  #'-
        beq   fneg
        cmpa  #'(
        beq   fparen
        jsr   getvar
        bcs   fnum
        ldd   ,x
        rts
fnum    jsr   getnum
        lbcs  syntax
        rts
fneg    leay  1,y
        bsr   factor
        bra   negd
fparen  leay  1,y
        jsr   expr
        pshs  d
        jsr   skipsp
        cmpa  #')
        lbne  syntax
        leay  1,y
        puls  d,pc

; negd: D := -D.
negd    nega
        negb
        sbca  #0
        rts

; divide: D := X / D, signed, truncated toward zero.
divide  cmpd  #0
        lbeq  zerodiv
        pshs  d,x           ; ,s divisor, 2,s dividend
        eora  2,s
        pshs  a             ; bit 7: the quotient's sign
        ldd   1,s
        bpl   dvpos1
        bsr   negd
        std   1,s
dvpos1  ldd   3,s
        bpl   dvpos2
        bsr   negd
        std   3,s
dvpos2  clra                ; the remainder
        clrb
        ldx   #16
dvbit   asl   4,s           ; the dividend shifts into the remainder, the
        rol   3,s           ; quotient's bits in behind it
        rolb
        rola
        cmpd  1,s
        blo   dvnext
        subd  1,s
        inc   4,s
dvnext  leax  -1,x
        bne   dvbit
        ldd   3,s
        tst   ,s
        bpl   dvend
        bsr   negd
dvend   leas  5,s
        rts

; Reading the text at Y.

; skipsp: Y past blanks; A := the character there.
skipsp  lda   ,y+
        cmpa  #$20
        beq   skipsp
        leay  -1,y
        rts

; match: Z set when the text at Y, after blanks, begins with the keyword
; at X (its last letter has bit 7 set), and Y past it; Y left at the text
; otherwise. X past the keyword either way.
match   bsr   skipsp
        pshs  y
mtnext  lda   ,x+
        bmi   mtlast
        cmpa  ,y+
        beq   mtnext
mtskip  lda   ,x+           ; the rest of the keyword
        bpl   mtskip
        bra   mtfail
mtlast  anda  #$7f
        cmpa  ,y+
        bne   mtfail
        leas  2,s           ; Z from the comparison
        rts
mtfail  puls  y
        andcc #$fb
        rts

; getvar: X := the address of the variable named at Y, Y past its name; C
; set when no variable is named there.
getvar  bsr   skipsp
        suba  #'A
        cmpa  #25
        bhi   gvnone
        leay  1,y
        asla
        ldx   #vars
        leax  a,x
        andcc #$fe
        rts
gvnone  orcc  #$01
        rts

; getnum: D := the decimal number at Y, Y past it; C set when there is no
; digit there.
getnum  bsr   skipsp
        ldd   #0
        pshs  d             ; the value
        lda   ,y
        suba  #'0
        cmpa  #9
        bhi   gnnone
gndigit ldb   ,y
        subb  #'0
        cmpb  #9
        bhi   gnend
        leay  1,y
        pshs  b
        ldd   1,s           ; value := value * 10 + digit
        aslb
        rola
        std   1,s
        aslb
        rola
        aslb
        rola
        addd  1,s
        addb  ,s+
        adca  #0
        std   ,s
        bra   gndigit
gnend   puls  d
        andcc #$fe
        rts
gnnone  puls  d
        orcc  #$01
        rts

; getsnum: the same with an optional minus sign before the digits.
getsnum bsr   skipsp
        cmpa  #'-
        bne   getnum
        leay  1,y
        bsr   getnum
        bcs   gsrts
        jsr   negd
        andcc #$fe
gsrts   rts

; The terminal.

; putc: sends A once the transmit register is empty (TDRE, status bit 1),
; and keeps the column.
putc    pshs  b
txwait  ldb   status
        bitb  #$02
        beq   txwait
        sta   data
        cmpa  #13
        beq   pccr
        cmpa  #$20
        blo   pcdone        ; other control characters take no column
        inc   column
        bra   pcdone
pccr    clr   column
pcdone  puls  b,pc

; getc: A := the next received byte (RDRF, status bit 0).
getc    lda   status
        bita  #$01
        beq   getc
        lda   data
        rts

; puts: sends the zero-ended text at X, X past its zero.
puts    lda   ,x+
        beq   putsend
        bsr   putc
        bra   puts
putsend rts

; fresh: a new line unless the terminal is at the start of one.
fresh   tst   column
        bne   crlf
        rts

crlf    lda   #13
        bsr   putc
        lda   #10
        bra   putc

; putq: sends the text at Y up to its closing quote, Y past the quote.
putq    lda   ,y+
        lbeq  syntax        ; no closing quote
        cmpa  #'"
        beq   putsend
        bsr   putc
        bra   putq

; putnum: D as a signed decimal number.
putnum  tsta
        bpl   pnpos
        pshs  d
        lda   #'-
        bsr   putc
        puls  d
        jsr   negd
pnpos   ldx   #powers
        clr   ,-s           ; nonzero once a digit has gone out
pnpower clr   ,-s           ; this digit
pncount cmpd  ,x
        blo   pndigit
        subd  ,x
        inc   ,s
        bra   pncount
pndigit pshs  d             ; ,s what is left, 2,s the digit, 3,s the flag
        lda   2,s
        ora   3,s
        beq   pnlead        ; a leading zero
        sta   3,s
        lda   2,s
        adda  #'0
        bsr   putc
pnlead  puls  d
        leas  1,s
        leax  2,x
        cmpx  #powers+8
        bne   pnpower
        leas  1,s
        addb  #'0           ; the units, always
        tfr   b,a
        jmp   putc
powers  fdb   10000,1000,100,10

; getline: reads a line into the buffer at X, at most B characters, with
; echo until CR; BS or DEL takes back the last character, and other
; control characters are left out. The line ends in a zero; X is left at
; its start.
getline pshs  x,b           ; ,s room left, 1,s the start
glnext  bsr   getc
        cmpa  #13
        beq   glend
        cmpa  #8
        beq   glback
        cmpa  #127
        beq   glback
        cmpa  #$20
        blo   glnext
        tst   ,s
        beq   glnext        ; full
        dec   ,s
        sta   ,x+
        jsr   putc
        bra   glnext
glback  cmpx  1,s
        beq   glnext
        leax  -1,x
        inc   ,s
        lda   #8            ; back, blank, back
        jsr   putc
        lda   #$20
        jsr   putc
        lda   #8
        jsr   putc
        bra   glnext
glend   clr   ,x
        jsr   crlf
        puls  b,x,pc

; upper: the line at X in capitals, but for the text between quotes.
upper   clrb                ; nonzero between quotes
upnext  lda   ,x
        beq   uprts
        cmpa  #'"
        bne   upchar
        comb
upchar  tstb
        bne   upkeep
        cmpa  #'a
        blo   upkeep
        cmpa  #'z
        bhi   upkeep
        suba  #'a-'A
        sta   ,x
upkeep  leax  1,x
        bra   upnext
uprts   rts

; Errors: the message, the line the program was on, and back to OK.
syntax  ldx   #msyntax
        bra   error
noline  ldx   #mnoline
        bra   error
zerodiv ldx   #mzero
        bra   error
nomem   ldx   #mnomem
        bra   error
deep    ldx   #mdeep
        bra   error
noret   ldx   #mnoret
        bra   error
nofor   ldx   #mnofor
error   jsr   fresh
        jsr   puts
        ldx   curline
        beq   erend
        ldx   #min
        jsr   puts
        ldd   [curline]
        jsr   putnum
erend   jsr   crlf
        jmp   ready

banner  fcc   "MORVA BASIC"
        fcb   13,10,0
ok      fcc   "OK"
        fcb   13,10,0
query   fcn   "? "
redo    fcc   "?REDO"
        fcb   13,10,0
min     fcn   " IN "
msyntax fcn   "?SYNTAX ERROR"
mnoline fcn   "?NO SUCH LINE"
mzero   fcn   "?DIVISION BY ZERO"
mnomem  fcn   "?OUT OF MEMORY"
mdeep   fcn   "?TOO DEEP"
mnoret  fcn   "?RETURN WITHOUT GOSUB"
mnofor  fcn   "?NEXT WITHOUT FOR"

        org   $fff2         ; SWI3 SWI2 FIRQ IRQ SWI NMI: start again
        fdb   reset,reset,reset,reset,reset,reset
        fdb   reset         ; reset
        end   reset
