#pragma once
#include <array>
#include <cstdint>

// The opcode keys that the threaded loop runs with a handler of its own, with
// each row's fixed length and base cycles as constants of the handler (a test
// holds them to the opcode rows). Every other key runs on the loop's slow
// path, through execute_instruction.
//   X(handler, key, length, cycles)
#define THREADED_HANDLERS(X) \
    X(suba_imm, 0x80, 2, 2) \
    X(cmpa_imm, 0x81, 2, 2) \
    X(sbca_imm, 0x82, 2, 2) \
    X(anda_imm, 0x84, 2, 2) \
    X(bita_imm, 0x85, 2, 2) \
    X(lda_imm, 0x86, 2, 2) \
    X(eora_imm, 0x88, 2, 2) \
    X(adca_imm, 0x89, 2, 2) \
    X(ora_imm, 0x8A, 2, 2) \
    X(adda_imm, 0x8B, 2, 2) \
    X(suba_dir, 0x90, 2, 4) \
    X(cmpa_dir, 0x91, 2, 4) \
    X(sbca_dir, 0x92, 2, 4) \
    X(anda_dir, 0x94, 2, 4) \
    X(bita_dir, 0x95, 2, 4) \
    X(lda_dir, 0x96, 2, 4) \
    X(sta_dir, 0x97, 2, 4) \
    X(eora_dir, 0x98, 2, 4) \
    X(adca_dir, 0x99, 2, 4) \
    X(ora_dir, 0x9A, 2, 4) \
    X(adda_dir, 0x9B, 2, 4) \
    X(suba_idx, 0xA0, 2, 4) \
    X(cmpa_idx, 0xA1, 2, 4) \
    X(sbca_idx, 0xA2, 2, 4) \
    X(anda_idx, 0xA4, 2, 4) \
    X(bita_idx, 0xA5, 2, 4) \
    X(lda_idx, 0xA6, 2, 4) \
    X(sta_idx, 0xA7, 2, 4) \
    X(eora_idx, 0xA8, 2, 4) \
    X(adca_idx, 0xA9, 2, 4) \
    X(ora_idx, 0xAA, 2, 4) \
    X(adda_idx, 0xAB, 2, 4) \
    X(suba_ext, 0xB0, 3, 5) \
    X(cmpa_ext, 0xB1, 3, 5) \
    X(sbca_ext, 0xB2, 3, 5) \
    X(anda_ext, 0xB4, 3, 5) \
    X(bita_ext, 0xB5, 3, 5) \
    X(lda_ext, 0xB6, 3, 5) \
    X(sta_ext, 0xB7, 3, 5) \
    X(eora_ext, 0xB8, 3, 5) \
    X(adca_ext, 0xB9, 3, 5) \
    X(ora_ext, 0xBA, 3, 5) \
    X(adda_ext, 0xBB, 3, 5) \
    X(subb_imm, 0xC0, 2, 2) \
    X(cmpb_imm, 0xC1, 2, 2) \
    X(sbcb_imm, 0xC2, 2, 2) \
    X(andb_imm, 0xC4, 2, 2) \
    X(bitb_imm, 0xC5, 2, 2) \
    X(ldb_imm, 0xC6, 2, 2) \
    X(eorb_imm, 0xC8, 2, 2) \
    X(adcb_imm, 0xC9, 2, 2) \
    X(orb_imm, 0xCA, 2, 2) \
    X(addb_imm, 0xCB, 2, 2) \
    X(subb_dir, 0xD0, 2, 4) \
    X(cmpb_dir, 0xD1, 2, 4) \
    X(sbcb_dir, 0xD2, 2, 4) \
    X(andb_dir, 0xD4, 2, 4) \
    X(bitb_dir, 0xD5, 2, 4) \
    X(ldb_dir, 0xD6, 2, 4) \
    X(stb_dir, 0xD7, 2, 4) \
    X(eorb_dir, 0xD8, 2, 4) \
    X(adcb_dir, 0xD9, 2, 4) \
    X(orb_dir, 0xDA, 2, 4) \
    X(addb_dir, 0xDB, 2, 4) \
    X(subb_idx, 0xE0, 2, 4) \
    X(cmpb_idx, 0xE1, 2, 4) \
    X(sbcb_idx, 0xE2, 2, 4) \
    X(andb_idx, 0xE4, 2, 4) \
    X(bitb_idx, 0xE5, 2, 4) \
    X(ldb_idx, 0xE6, 2, 4) \
    X(stb_idx, 0xE7, 2, 4) \
    X(eorb_idx, 0xE8, 2, 4) \
    X(adcb_idx, 0xE9, 2, 4) \
    X(orb_idx, 0xEA, 2, 4) \
    X(addb_idx, 0xEB, 2, 4) \
    X(subb_ext, 0xF0, 3, 5) \
    X(cmpb_ext, 0xF1, 3, 5) \
    X(sbcb_ext, 0xF2, 3, 5) \
    X(andb_ext, 0xF4, 3, 5) \
    X(bitb_ext, 0xF5, 3, 5) \
    X(ldb_ext, 0xF6, 3, 5) \
    X(stb_ext, 0xF7, 3, 5) \
    X(eorb_ext, 0xF8, 3, 5) \
    X(adcb_ext, 0xF9, 3, 5) \
    X(orb_ext, 0xFA, 3, 5) \
    X(addb_ext, 0xFB, 3, 5) \
    X(subd_imm, 0x83, 3, 4) \
    X(subd_dir, 0x93, 2, 6) \
    X(subd_idx, 0xA3, 2, 6) \
    X(subd_ext, 0xB3, 3, 7) \
    X(cmpx_imm, 0x8C, 3, 4) \
    X(cmpx_dir, 0x9C, 2, 6) \
    X(cmpx_idx, 0xAC, 2, 6) \
    X(cmpx_ext, 0xBC, 3, 7) \
    X(ldx_imm, 0x8E, 3, 3) \
    X(ldx_dir, 0x9E, 2, 5) \
    X(ldx_idx, 0xAE, 2, 5) \
    X(ldx_ext, 0xBE, 3, 6) \
    X(stx_dir, 0x9F, 2, 5) \
    X(stx_idx, 0xAF, 2, 5) \
    X(stx_ext, 0xBF, 3, 6) \
    X(addd_imm, 0xC3, 3, 4) \
    X(addd_dir, 0xD3, 2, 6) \
    X(addd_idx, 0xE3, 2, 6) \
    X(addd_ext, 0xF3, 3, 7) \
    X(ldd_imm, 0xCC, 3, 3) \
    X(ldd_dir, 0xDC, 2, 5) \
    X(ldd_idx, 0xEC, 2, 5) \
    X(ldd_ext, 0xFC, 3, 6) \
    X(std_dir, 0xDD, 2, 5) \
    X(std_idx, 0xED, 2, 5) \
    X(std_ext, 0xFD, 3, 6) \
    X(ldu_imm, 0xCE, 3, 3) \
    X(ldu_dir, 0xDE, 2, 5) \
    X(ldu_idx, 0xEE, 2, 5) \
    X(ldu_ext, 0xFE, 3, 6) \
    X(stu_dir, 0xDF, 2, 5) \
    X(stu_idx, 0xEF, 2, 5) \
    X(stu_ext, 0xFF, 3, 6) \
    X(cmpd_imm, 0x1083, 4, 5) \
    X(cmpd_dir, 0x1093, 3, 7) \
    X(cmpd_ext, 0x10B3, 4, 8) \
    X(cmpy_imm, 0x108C, 4, 5) \
    X(cmpy_dir, 0x109C, 3, 7) \
    X(cmpy_ext, 0x10BC, 4, 8) \
    X(ldy_imm, 0x108E, 4, 4) \
    X(ldy_dir, 0x109E, 3, 6) \
    X(ldy_ext, 0x10BE, 4, 7) \
    X(sty_dir, 0x109F, 3, 6) \
    X(sty_ext, 0x10BF, 4, 7) \
    X(lds_imm, 0x10CE, 4, 4) \
    X(lds_dir, 0x10DE, 3, 6) \
    X(lds_ext, 0x10FE, 4, 7) \
    X(sts_dir, 0x10DF, 3, 6) \
    X(sts_ext, 0x10FF, 4, 7) \
    X(cmpu_imm, 0x1183, 4, 5) \
    X(cmpu_dir, 0x1193, 3, 7) \
    X(cmpu_ext, 0x11B3, 4, 8) \
    X(cmps_imm, 0x118C, 4, 5) \
    X(cmps_dir, 0x119C, 3, 7) \
    X(cmps_ext, 0x11BC, 4, 8) \
    X(neg_dir, 0x00, 2, 6) \
    X(com_dir, 0x03, 2, 6) \
    X(lsr_dir, 0x04, 2, 6) \
    X(ror_dir, 0x06, 2, 6) \
    X(asl_dir, 0x08, 2, 6) \
    X(rol_dir, 0x09, 2, 6) \
    X(dec_dir, 0x0A, 2, 6) \
    X(inc_dir, 0x0C, 2, 6) \
    X(tst_dir, 0x0D, 2, 6) \
    X(jmp_dir, 0x0E, 2, 3) \
    X(clr_dir, 0x0F, 2, 6) \
    X(neg_idx, 0x60, 2, 6) \
    X(com_idx, 0x63, 2, 6) \
    X(lsr_idx, 0x64, 2, 6) \
    X(ror_idx, 0x66, 2, 6) \
    X(asl_idx, 0x68, 2, 6) \
    X(rol_idx, 0x69, 2, 6) \
    X(dec_idx, 0x6A, 2, 6) \
    X(inc_idx, 0x6C, 2, 6) \
    X(tst_idx, 0x6D, 2, 6) \
    X(jmp_idx, 0x6E, 2, 3) \
    X(clr_idx, 0x6F, 2, 6) \
    X(neg_ext, 0x70, 3, 7) \
    X(com_ext, 0x73, 3, 7) \
    X(lsr_ext, 0x74, 3, 7) \
    X(ror_ext, 0x76, 3, 7) \
    X(asl_ext, 0x78, 3, 7) \
    X(rol_ext, 0x79, 3, 7) \
    X(dec_ext, 0x7A, 3, 7) \
    X(inc_ext, 0x7C, 3, 7) \
    X(tst_ext, 0x7D, 3, 7) \
    X(jmp_ext, 0x7E, 3, 4) \
    X(clr_ext, 0x7F, 3, 7) \
    X(nega, 0x40, 1, 2) \
    X(coma, 0x43, 1, 2) \
    X(lsra, 0x44, 1, 2) \
    X(rora, 0x46, 1, 2) \
    X(asla, 0x48, 1, 2) \
    X(rola, 0x49, 1, 2) \
    X(deca, 0x4A, 1, 2) \
    X(inca, 0x4C, 1, 2) \
    X(tsta, 0x4D, 1, 2) \
    X(clra, 0x4F, 1, 2) \
    X(negb, 0x50, 1, 2) \
    X(comb, 0x53, 1, 2) \
    X(lsrb, 0x54, 1, 2) \
    X(rorb, 0x56, 1, 2) \
    X(aslb, 0x58, 1, 2) \
    X(rolb, 0x59, 1, 2) \
    X(decb, 0x5A, 1, 2) \
    X(incb, 0x5C, 1, 2) \
    X(tstb, 0x5D, 1, 2) \
    X(clrb, 0x5F, 1, 2) \
    X(nop, 0x12, 1, 2) \
    X(sex, 0x1D, 1, 2) \
    X(rts, 0x39, 1, 5) \
    X(abx, 0x3A, 1, 3) \
    X(mul, 0x3D, 1, 11) \
    X(orcc, 0x1A, 2, 3) \
    X(andcc, 0x1C, 2, 3) \
    X(exg, 0x1E, 2, 8) \
    X(tfr, 0x1F, 2, 6) \
    X(pshs, 0x34, 2, 5) \
    X(puls, 0x35, 2, 5) \
    X(pshu, 0x36, 2, 5) \
    X(pulu, 0x37, 2, 5) \
    X(leax, 0x30, 2, 4) \
    X(leay, 0x31, 2, 4) \
    X(leas, 0x32, 2, 4) \
    X(leau, 0x33, 2, 4) \
    X(jsr_dir, 0x9D, 2, 7) \
    X(jsr_ext, 0xBD, 3, 8) \
    X(bsr, 0x8D, 2, 7) \
    X(lbra, 0x16, 3, 5) \
    X(lbsr, 0x17, 3, 9) \
    X(bra, 0x20, 2, 3) \
    X(brn, 0x21, 2, 3) \
    X(bhi, 0x22, 2, 3) \
    X(bls, 0x23, 2, 3) \
    X(bcc, 0x24, 2, 3) \
    X(bcs, 0x25, 2, 3) \
    X(bne, 0x26, 2, 3) \
    X(beq, 0x27, 2, 3) \
    X(bvc, 0x28, 2, 3) \
    X(bvs, 0x29, 2, 3) \
    X(bpl, 0x2A, 2, 3) \
    X(bmi, 0x2B, 2, 3) \
    X(bge, 0x2C, 2, 3) \
    X(blt, 0x2D, 2, 3) \
    X(bgt, 0x2E, 2, 3) \
    X(ble, 0x2F, 2, 3) \
    X(lbrn, 0x1021, 4, 5) \
    X(lbhi, 0x1022, 4, 5) \
    X(lbls, 0x1023, 4, 5) \
    X(lbcc, 0x1024, 4, 5) \
    X(lbcs, 0x1025, 4, 5) \
    X(lbne, 0x1026, 4, 5) \
    X(lbeq, 0x1027, 4, 5) \
    X(lbvc, 0x1028, 4, 5) \
    X(lbvs, 0x1029, 4, 5) \
    X(lbpl, 0x102A, 4, 5) \
    X(lbmi, 0x102B, 4, 5) \
    X(lbge, 0x102C, 4, 5) \
    X(lblt, 0x102D, 4, 5) \
    X(lbgt, 0x102E, 4, 5) \
    X(lble, 0x102F, 4, 5)

enum class Handler : uint8_t {
    slow,   // not specialised: the whole instruction through execute_instruction
    page1,  // the $10 prefix: the next byte through the $10 page
    page2,  // the $11 prefix
#define MORVA_HANDLER_NAME(name, key, length, cycles) name,
    THREADED_HANDLERS(MORVA_HANDLER_NAME)
#undef MORVA_HANDLER_NAME
};

struct HandlerFacts {
    uint16_t key;
    uint8_t length;
    uint8_t cycles;
};

// By Handler, for the handlers' constants; the first three have none.
inline constexpr HandlerFacts handler_facts[] = {
    {0x00, 0, 0},
    {0x10, 0, 0},
    {0x11, 0, 0},
#define MORVA_HANDLER_FACTS(name, key, length, cycles) {key, length, cycles},
    THREADED_HANDLERS(MORVA_HANDLER_FACTS)
#undef MORVA_HANDLER_FACTS
};

constexpr unsigned HANDLER_COUNT = std::size(handler_facts);

// The handler of every opcode key: a page of 256 per prefix, like the
// decoding pages.
struct HandlerPages {
    Handler handlers[3][256] = {};
};

constexpr HandlerPages build_handler_pages() {
    HandlerPages pages;
    pages.handlers[0][0x10] = Handler::page1;
    pages.handlers[0][0x11] = Handler::page2;
    for (unsigned h = 3; h < HANDLER_COUNT; ++h) {
        const unsigned key = handler_facts[h].key;
        const unsigned page = key < 0x100 ? 0 : (key >> 8) - 0x0F;
        pages.handlers[page][key & 0xFF] = static_cast<Handler>(h);
    }
    return pages;
}

inline constexpr HandlerPages handler_pages = build_handler_pages();
