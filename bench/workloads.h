#pragma once
#include <cstdint>
#include <vector>

// The fixed 6809 programs that the benchmarks run, each from $1000 until it
// reaches its final BRA *.

struct Workload {
    std::vector<uint8_t> program;          // loaded at $1000
    std::vector<uint8_t> data;             // loaded at $2000
    uint16_t end;                          // address of the final BRA *
};

inline const Workload counting_loop = {
    {
        0x8E, 0x00, 0x00,  // 1000 start: LDX #$0000
        0xCC, 0x00, 0x00,  // 1003        LDD #$0000
        0xC3, 0x00, 0x01,  // 1006 loop:  ADDD #$0001
        0x30, 0x01,        // 1009        LEAX 1,X
        0x8C, 0xFF, 0xFF,  // 100B        CMPX #$FFFF
        0x26, 0xF6,        // 100E        BNE loop
        0xBE, 0x20, 0x00,  // 1010        LDX $2000
        0x30, 0x1F,        // 1013        LEAX -1,X
        0xBF, 0x20, 0x00,  // 1015        STX $2000
        0x26, 0xE6,        // 1018        BNE start
        0x20, 0xFE,        // 101A        BRA *
    },
    {0x01, 0x7D},  // 2000: the outer count, $017D
    0x101A,
};

inline const Workload block_copy = {
    {
        0x8E, 0x30, 0x00,        // 1000 outer: LDX #$3000
        0x10, 0x8E, 0x50, 0x00,  // 1003        LDY #$5000
        0xA6, 0x80,              // 1007 copy:  LDA ,X+
        0xA7, 0xA0,              // 1009        STA ,Y+
        0x8C, 0x40, 0x00,        // 100B        CMPX #$4000
        0x26, 0xF7,              // 100E        BNE copy
        0x7A, 0x20, 0x00,        // 1010        DEC $2000
        0x26, 0xEB,              // 1013        BNE outer
        0x20, 0xFE,              // 1015        BRA *
    },
    {0x40},  // 2000: 64 copies of 4 KB
    0x1015,
};

inline const Workload subroutine_calls = {
    {
        0x10, 0xCE, 0x08, 0x00,  // 1000       LDS #$0800
        0xCE, 0x0A, 0x00,        // 1004       LDU #$0A00
        0x8E, 0x00, 0x00,        // 1007       LDX #$0000
        0x8D, 0x09,              // 100A loop: BSR sub
        0x30, 0x1F,              // 100C       LEAX -1,X
        0x8C, 0x00, 0x00,        // 100E       CMPX #$0000
        0x26, 0xF7,              // 1011       BNE loop
        0x20, 0xFE,              // 1013       BRA *
        0x34, 0x36,              // 1015 sub:  PSHS Y,X,B,A
        0x17, 0x00, 0x03,        // 1017       LBSR sub2
        0x35, 0x36,              // 101A       PULS A,B,X,Y
        0x39,                    // 101C       RTS
        0x36, 0x06,              // 101D sub2: PSHU B,A
        0x3D,                    // 101F       MUL
        0x37, 0x06,              // 1020       PULU A,B
        0x39,                    // 1022       RTS
    },
    {},
    0x1013,
};

// The indexed forms that take the executor's table of long forms: offsets of
// 8 and 16 bits, the accumulators, PC-relative, ,X++ and ,--X, and indirect.
inline const Workload indexed_operands = {
    {
        0x8E, 0x20, 0x00,        // 1000       LDX #$2000
        0x10, 0x8E, 0x30, 0x00,  // 1003       LDY #$3000
        0xCE, 0x80, 0x00,        // 1007       LDU #$8000
        0xA6, 0x88, 0x10,        // 100A loop: LDA <16,X
        0xE6, 0x89, 0x01, 0x2C,  // 100D       LDB 300,X
        0xA6, 0x86,              // 1011       LDA A,X
        0xE6, 0xA5,              // 1013       LDB B,Y
        0xA6, 0x94,              // 1015       LDA [,X]
        0xA6, 0x98, 0x04,        // 1017       LDA [4,X]
        0xA6, 0x8D, 0xEF, 0xE2,  // 101A       LDA 0,PCR
        0xA6, 0x9F, 0x20, 0x00,  // 101E       LDA [$2000]
        0xA6, 0x81,              // 1022       LDA ,X++
        0xA6, 0x83,              // 1024       LDA ,--X
        0xA6, 0x84,              // 1026       LDA ,X
        0xEC, 0xAB,              // 1028       LDD D,Y
        0x33, 0x5F,              // 102A       LEAU -1,U
        0x11, 0x83, 0x00, 0x00,  // 102C       CMPU #$0000
        0x26, 0xD8,              // 1030       BNE loop
        0x20, 0xFE,              // 1032       BRA *
    },
    {0x30, 0x00, 0x00, 0x00, 0x30, 0x10},  // 2000: the pointers $3000 and (at 2004) $3010
    0x1032,
};

// examples/count_loop, which the Run-loop benchmarks have always run.
inline const Workload count_loop = {
    {
        0xCE, 0x00, 0x40,        // 1000        LDU #$0040
        0x8E, 0x00, 0x00,        // 1003 outer: LDX #$0000
        0x30, 0x01,              // 1006 inner: LEAX 1,X
        0x1F, 0x10,              // 1008        TFR X,D
        0xC3, 0x00, 0x03,        // 100A        ADDD #$0003
        0xFD, 0x20, 0x00,        // 100D        STD $2000
        0x8C, 0x40, 0x00,        // 1010        CMPX #$4000
        0x26, 0xF1,              // 1013        BNE inner
        0x33, 0x5F,              // 1015        LEAU -1,U
        0x11, 0x83, 0x00, 0x00,  // 1017        CMPU #$0000
        0x26, 0xE6,              // 101B        BNE outer
        0x20, 0xFE,              // 101D done:  BRA done
    },
    {},
    0x101D,
};

// Resets the machine with the workload at $1000 and its data at $2000, pc at $1000.
void load_workload(const Workload& workload);
