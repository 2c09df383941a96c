/*
 * Turns one list of opcode keys into the tables that the threaded loop dispatches by. The list is
 * expanded once for the Handler enum and once for handler_facts, so a handler's enum value is also
 * its index among the facts. build_handler_pages then inverts the facts at compile time, from key
 * back to handler, and a key without a row stays on Handler::slow. The loop expands the same list
 * for its label table, so a new row here also needs a handler of that name there.
 */
#pragma once
#include <array>
#include <cstdint>

#include "cpu/specified_rows.h"

// The opcode keys that the threaded loop runs with a handler of its own; each
// row's fixed length and base cycles, read from the opcode rows at compile
// time, are constants of the handler. Every other key runs on the loop's slow
// path, through execute_instruction.
//   X(handler, key)
#define THREADED_HANDLERS(X) \
    X(suba_imm, 0x80) \
    X(cmpa_imm, 0x81) \
    X(sbca_imm, 0x82) \
    X(anda_imm, 0x84) \
    X(bita_imm, 0x85) \
    X(lda_imm, 0x86) \
    X(eora_imm, 0x88) \
    X(adca_imm, 0x89) \
    X(ora_imm, 0x8A) \
    X(adda_imm, 0x8B) \
    X(suba_dir, 0x90) \
    X(cmpa_dir, 0x91) \
    X(sbca_dir, 0x92) \
    X(anda_dir, 0x94) \
    X(bita_dir, 0x95) \
    X(lda_dir, 0x96) \
    X(sta_dir, 0x97) \
    X(eora_dir, 0x98) \
    X(adca_dir, 0x99) \
    X(ora_dir, 0x9A) \
    X(adda_dir, 0x9B) \
    X(suba_idx, 0xA0) \
    X(cmpa_idx, 0xA1) \
    X(sbca_idx, 0xA2) \
    X(anda_idx, 0xA4) \
    X(bita_idx, 0xA5) \
    X(lda_idx, 0xA6) \
    X(sta_idx, 0xA7) \
    X(eora_idx, 0xA8) \
    X(adca_idx, 0xA9) \
    X(ora_idx, 0xAA) \
    X(adda_idx, 0xAB) \
    X(suba_ext, 0xB0) \
    X(cmpa_ext, 0xB1) \
    X(sbca_ext, 0xB2) \
    X(anda_ext, 0xB4) \
    X(bita_ext, 0xB5) \
    X(lda_ext, 0xB6) \
    X(sta_ext, 0xB7) \
    X(eora_ext, 0xB8) \
    X(adca_ext, 0xB9) \
    X(ora_ext, 0xBA) \
    X(adda_ext, 0xBB) \
    X(subb_imm, 0xC0) \
    X(cmpb_imm, 0xC1) \
    X(sbcb_imm, 0xC2) \
    X(andb_imm, 0xC4) \
    X(bitb_imm, 0xC5) \
    X(ldb_imm, 0xC6) \
    X(eorb_imm, 0xC8) \
    X(adcb_imm, 0xC9) \
    X(orb_imm, 0xCA) \
    X(addb_imm, 0xCB) \
    X(subb_dir, 0xD0) \
    X(cmpb_dir, 0xD1) \
    X(sbcb_dir, 0xD2) \
    X(andb_dir, 0xD4) \
    X(bitb_dir, 0xD5) \
    X(ldb_dir, 0xD6) \
    X(stb_dir, 0xD7) \
    X(eorb_dir, 0xD8) \
    X(adcb_dir, 0xD9) \
    X(orb_dir, 0xDA) \
    X(addb_dir, 0xDB) \
    X(subb_idx, 0xE0) \
    X(cmpb_idx, 0xE1) \
    X(sbcb_idx, 0xE2) \
    X(andb_idx, 0xE4) \
    X(bitb_idx, 0xE5) \
    X(ldb_idx, 0xE6) \
    X(stb_idx, 0xE7) \
    X(eorb_idx, 0xE8) \
    X(adcb_idx, 0xE9) \
    X(orb_idx, 0xEA) \
    X(addb_idx, 0xEB) \
    X(subb_ext, 0xF0) \
    X(cmpb_ext, 0xF1) \
    X(sbcb_ext, 0xF2) \
    X(andb_ext, 0xF4) \
    X(bitb_ext, 0xF5) \
    X(ldb_ext, 0xF6) \
    X(stb_ext, 0xF7) \
    X(eorb_ext, 0xF8) \
    X(adcb_ext, 0xF9) \
    X(orb_ext, 0xFA) \
    X(addb_ext, 0xFB) \
    X(subd_imm, 0x83) \
    X(subd_dir, 0x93) \
    X(subd_idx, 0xA3) \
    X(subd_ext, 0xB3) \
    X(cmpx_imm, 0x8C) \
    X(cmpx_dir, 0x9C) \
    X(cmpx_idx, 0xAC) \
    X(cmpx_ext, 0xBC) \
    X(ldx_imm, 0x8E) \
    X(ldx_dir, 0x9E) \
    X(ldx_idx, 0xAE) \
    X(ldx_ext, 0xBE) \
    X(stx_dir, 0x9F) \
    X(stx_idx, 0xAF) \
    X(stx_ext, 0xBF) \
    X(addd_imm, 0xC3) \
    X(addd_dir, 0xD3) \
    X(addd_idx, 0xE3) \
    X(addd_ext, 0xF3) \
    X(ldd_imm, 0xCC) \
    X(ldd_dir, 0xDC) \
    X(ldd_idx, 0xEC) \
    X(ldd_ext, 0xFC) \
    X(std_dir, 0xDD) \
    X(std_idx, 0xED) \
    X(std_ext, 0xFD) \
    X(ldu_imm, 0xCE) \
    X(ldu_dir, 0xDE) \
    X(ldu_idx, 0xEE) \
    X(ldu_ext, 0xFE) \
    X(stu_dir, 0xDF) \
    X(stu_idx, 0xEF) \
    X(stu_ext, 0xFF) \
    X(cmpd_imm, 0x1083) \
    X(cmpd_dir, 0x1093) \
    X(cmpd_ext, 0x10B3) \
    X(cmpy_imm, 0x108C) \
    X(cmpy_dir, 0x109C) \
    X(cmpy_ext, 0x10BC) \
    X(ldy_imm, 0x108E) \
    X(ldy_dir, 0x109E) \
    X(ldy_ext, 0x10BE) \
    X(sty_dir, 0x109F) \
    X(sty_ext, 0x10BF) \
    X(lds_imm, 0x10CE) \
    X(lds_dir, 0x10DE) \
    X(lds_ext, 0x10FE) \
    X(sts_dir, 0x10DF) \
    X(sts_ext, 0x10FF) \
    X(cmpu_imm, 0x1183) \
    X(cmpu_dir, 0x1193) \
    X(cmpu_ext, 0x11B3) \
    X(cmps_imm, 0x118C) \
    X(cmps_dir, 0x119C) \
    X(cmps_ext, 0x11BC) \
    X(neg_dir, 0x00) \
    X(com_dir, 0x03) \
    X(lsr_dir, 0x04) \
    X(ror_dir, 0x06) \
    X(asl_dir, 0x08) \
    X(rol_dir, 0x09) \
    X(dec_dir, 0x0A) \
    X(inc_dir, 0x0C) \
    X(tst_dir, 0x0D) \
    X(jmp_dir, 0x0E) \
    X(clr_dir, 0x0F) \
    X(neg_idx, 0x60) \
    X(com_idx, 0x63) \
    X(lsr_idx, 0x64) \
    X(ror_idx, 0x66) \
    X(asl_idx, 0x68) \
    X(rol_idx, 0x69) \
    X(dec_idx, 0x6A) \
    X(inc_idx, 0x6C) \
    X(tst_idx, 0x6D) \
    X(jmp_idx, 0x6E) \
    X(clr_idx, 0x6F) \
    X(neg_ext, 0x70) \
    X(com_ext, 0x73) \
    X(lsr_ext, 0x74) \
    X(ror_ext, 0x76) \
    X(asl_ext, 0x78) \
    X(rol_ext, 0x79) \
    X(dec_ext, 0x7A) \
    X(inc_ext, 0x7C) \
    X(tst_ext, 0x7D) \
    X(jmp_ext, 0x7E) \
    X(clr_ext, 0x7F) \
    X(nega, 0x40) \
    X(coma, 0x43) \
    X(lsra, 0x44) \
    X(rora, 0x46) \
    X(asla, 0x48) \
    X(rola, 0x49) \
    X(deca, 0x4A) \
    X(inca, 0x4C) \
    X(tsta, 0x4D) \
    X(clra, 0x4F) \
    X(negb, 0x50) \
    X(comb, 0x53) \
    X(lsrb, 0x54) \
    X(rorb, 0x56) \
    X(aslb, 0x58) \
    X(rolb, 0x59) \
    X(decb, 0x5A) \
    X(incb, 0x5C) \
    X(tstb, 0x5D) \
    X(clrb, 0x5F) \
    X(nop, 0x12) \
    X(sex, 0x1D) \
    X(rts, 0x39) \
    X(abx, 0x3A) \
    X(mul, 0x3D) \
    X(orcc, 0x1A) \
    X(andcc, 0x1C) \
    X(exg, 0x1E) \
    X(tfr, 0x1F) \
    X(pshs, 0x34) \
    X(puls, 0x35) \
    X(pshu, 0x36) \
    X(pulu, 0x37) \
    X(leax, 0x30) \
    X(leay, 0x31) \
    X(leas, 0x32) \
    X(leau, 0x33) \
    X(jsr_dir, 0x9D) \
    X(jsr_ext, 0xBD) \
    X(bsr, 0x8D) \
    X(lbra, 0x16) \
    X(lbsr, 0x17) \
    X(bra, 0x20) \
    X(brn, 0x21) \
    X(bhi, 0x22) \
    X(bls, 0x23) \
    X(bcc, 0x24) \
    X(bcs, 0x25) \
    X(bne, 0x26) \
    X(beq, 0x27) \
    X(bvc, 0x28) \
    X(bvs, 0x29) \
    X(bpl, 0x2A) \
    X(bmi, 0x2B) \
    X(bge, 0x2C) \
    X(blt, 0x2D) \
    X(bgt, 0x2E) \
    X(ble, 0x2F) \
    X(lbrn, 0x1021) \
    X(lbhi, 0x1022) \
    X(lbls, 0x1023) \
    X(lbcc, 0x1024) \
    X(lbcs, 0x1025) \
    X(lbne, 0x1026) \
    X(lbeq, 0x1027) \
    X(lbvc, 0x1028) \
    X(lbvs, 0x1029) \
    X(lbpl, 0x102A) \
    X(lbmi, 0x102B) \
    X(lbge, 0x102C) \
    X(lblt, 0x102D) \
    X(lbgt, 0x102E) \
    X(lble, 0x102F)

// The three fixed entries must stay first and in step with the three placeholder rows of
// handler_facts, as build_handler_pages starts its walk at 3. slow must be zero, because zeroed
// page entries have to mean the slow path. A uint8_t holds 256 values, so the list can have at
// most 253 rows.
enum class Handler : uint8_t {
    slow,   // not specialised: the whole instruction through execute_instruction
    page1,  // the $10 prefix: the next byte through the $10 page
    page2,  // the $11 prefix
#define MORVA_HANDLER_NAME(name, key) name,
    THREADED_HANDLERS(MORVA_HANDLER_NAME)
#undef MORVA_HANDLER_NAME
};

// The constants of one handler, found by its Handler value. The loop's macros read them to step pc
// and to count cycles.
struct HandlerFacts {
    // Prefix and opcode together: 0x1083 is $10 followed by $83. Above 0xFF the loop looks for the
    // operand two bytes after the start of the instruction instead of one.
    uint16_t key;
    // For an indexed form this leaves out the offset bytes, which the loop adds once it has read
    // the postbyte.
    uint8_t length;
    // The part that does not depend on the operand. The loop adds an indexed form's extra cycles,
    // one per byte pushed or pulled, and one for a taken long branch.
    uint8_t cycles;
};

// By Handler, for the handlers' constants; the first three have none.
inline constexpr HandlerFacts handler_facts[] = {
    {0x00, 0, 0},
    {0x10, 0, 0},
    {0x11, 0, 0},
#define MORVA_HANDLER_FACTS(name, key) {key, specified_row(key).length, specified_row(key).cycles},
    THREADED_HANDLERS(MORVA_HANDLER_FACTS)
#undef MORVA_HANDLER_FACTS
};

// Includes the three placeholder rows. In a computed goto build the loop asserts that its label
// table has this many entries.
constexpr unsigned HANDLER_COUNT = std::size(handler_facts);

// The handler of every opcode key: a page of 256 per prefix, like the
// decoding pages.
struct HandlerPages {
    // The first index is the page: 0 without a prefix, 1 after $10, 2 after $11. The empty braces
    // set every entry to Handler::slow.
    Handler handlers[3][256] = {};
};

// Each key must be below 0x100 or have $10 or $11 as its high byte; another prefix would index
// past the three pages, which constant evaluation rejects. If two rows had the same key, the later
// one would win.
constexpr HandlerPages build_handler_pages() {
    HandlerPages pages;
    // The prefix bytes are entries of the first page only, and their handlers dispatch again on
    // the byte that follows. A second prefix after the first finds no entry in the other pages and
    // goes to the slow path.
    pages.handlers[0][0x10] = Handler::page1;
    pages.handlers[0][0x11] = Handler::page2;
    for (unsigned h = 3; h < HANDLER_COUNT; ++h) {
        const unsigned key = handler_facts[h].key;
        // Key 0x86 goes to page 0, entry 0x86. Key 0x1083 gives 0x10 - 0x0F = 1, entry 0x83, and
        // 0x11B3 gives page 2, entry 0xB3.
        const unsigned page = key < 0x100 ? 0 : (key >> 8) - 0x0F;
        pages.handlers[page][key & 0xFF] = static_cast<Handler>(h);
    }
    return pages;
}

// A switch build reads this table at every dispatch; a computed goto build uses it to fill its
// table of label addresses.
inline constexpr HandlerPages handler_pages = build_handler_pages();
