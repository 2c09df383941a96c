/*
 * Runs one instruction at a time on a ModelMachine, for a chosen part of the instruction set,
 * working out each result and flag from its rule. step fetches the opcode and hands it to one of
 * four decoders, which fetch their own operands through pc, set cycles and compute through shared
 * helpers that write cc as they go. All state lives in the machine passed in, so nothing carries
 * over between steps. A false result means that the instruction is not modelled; cycles has a
 * meaning only after true.
 */
#include "support/datasheet_model.h"

namespace {

enum : uint8_t { E = 0x80, F = 0x40, H = 0x20, I = 0x10, N = 0x08, Z = 0x04, V = 0x02, C = 0x01 };

class Model {
public:
    explicit Model(ModelMachine& m) : m_(m) {}

    bool step();

private:
    uint8_t fetch() { return m_.memory[m_.pc++]; }
    uint16_t fetch_word() {
        // The high byte is fetched in a statement of its own, because the two operands of | may be
        // evaluated in either order.
        const uint16_t high = fetch();
        return static_cast<uint16_t>(high << 8 | fetch());
    }
    uint16_t d() const { return static_cast<uint16_t>(m_.a << 8 | m_.b); }
    void set_d(unsigned value) {
        m_.a = static_cast<uint8_t>(value >> 8);
        m_.b = static_cast<uint8_t>(value);
    }
    // As on is a bool, callers may pass a masked value such as r & 0x8000 and any bit left in it
    // sets the flag.
    void flag(uint8_t bit, bool on) { m_.cc = static_cast<uint8_t>(on ? m_.cc | bit : m_.cc & ~bit); }
    void nz8(unsigned r) {
        flag(N, r & 0x80);
        flag(Z, (r & 0xFF) == 0);
    }
    void nz16(unsigned r) {
        flag(N, r & 0x8000);
        flag(Z, (r & 0xFFFF) == 0);
    }

    // The arithmetic, rule by rule as the data sheet gives it.
    uint8_t add(uint8_t m, uint8_t n, bool carry) {
        const unsigned r = m + n + carry;
        flag(H, (m & 0x0F) + (n & 0x0F) + carry > 0x0F);
        nz8(r);
        // Signed overflow: both operands have the same sign and the result has the other. $7F +
        // $01 gives $80, so V and H are set and C is clear.
        flag(V, (~(m ^ n) & (m ^ r)) & 0x80);
        flag(C, r > 0xFF);
        return static_cast<uint8_t>(r);
    }
    uint8_t subtract(uint8_t m, uint8_t n, bool borrow) {
        // Kept as a signed int so that a borrow shows as a negative number: $00 - $01 is -1, which
        // sets C and is stored as $FF. H is left alone.
        const int r = m - n - borrow;
        nz8(static_cast<unsigned>(r));
        // Overflow needs operands of different signs and a result whose sign is not m's: $80 - $01
        // gives $7F, so V is set and C is clear.
        flag(V, ((m ^ n) & (m ^ r)) & 0x80);
        flag(C, r < 0);
        return static_cast<uint8_t>(r);
    }
    uint16_t add16(uint16_t m, uint16_t n) {
        const unsigned r = m + n;
        nz16(r);
        flag(V, (~(m ^ n) & (m ^ r)) & 0x8000);
        flag(C, r > 0xFFFF);
        return static_cast<uint16_t>(r);
    }
    uint16_t subtract16(uint16_t m, uint16_t n) {
        const int r = m - n;
        nz16(static_cast<unsigned>(r));
        flag(V, ((m ^ n) & (m ^ r)) & 0x8000);
        flag(C, r < 0);
        return static_cast<uint16_t>(r);
    }
    uint8_t load(uint8_t value) {
        nz8(value);
        // V is cleared and C is left as it was, so a load between two steps of a longer addition
        // keeps its carry.
        flag(V, false);
        return value;
    }
    uint16_t load16(uint16_t value) {
        nz16(value);
        flag(V, false);
        return value;
    }
    // The read-modify-write operations of the low nibble of the opcode.
    bool modify(unsigned operation, uint8_t& value) {
        // value refers to an accumulator or a byte of memory and is changed in place, so the flags
        // that depend on the old contents use this copy.
        const uint8_t m = value;
        switch (operation) {
        case 0x0:  // NEG
            value = static_cast<uint8_t>(0 - m);
            nz8(value);
            // $80 is the one byte whose negation does not fit: it comes back as $80.
            flag(V, m == 0x80);
            flag(C, m != 0);
            return true;
        case 0x4:  // LSR
            value = m >> 1;
            nz8(value);
            // The bit shifted out goes to C, and V keeps its old value, as it does for ASR.
            flag(C, m & 1);
            return true;
        case 0x7:  // ASR
            value = static_cast<uint8_t>((m >> 1) | (m & 0x80));
            nz8(value);
            flag(C, m & 1);
            return true;
        case 0x8:  // ASL
            value = static_cast<uint8_t>(m << 1);
            nz8(value);
            // V is set when the shift changes the sign: $40 becomes $80 with V set and C clear,
            // while $C0 becomes $80 with V clear and C set.
            flag(V, ((m >> 7) ^ (m >> 6)) & 1);
            flag(C, m & 0x80);
            return true;
        case 0xA:  // DEC
            value = static_cast<uint8_t>(m - 1);
            nz8(value);
            // C is not touched here or in INC.
            flag(V, m == 0x80);
            return true;
        case 0xC:  // INC
            value = static_cast<uint8_t>(m + 1);
            nz8(value);
            flag(V, m == 0x7F);
            return true;
        default: return false;
        }
    }

    // Transfer codes: 0-5 the 16-bit registers, 8-11 the 8-bit ones.
    uint16_t read_code(unsigned code) const {
        switch (code) {
        case 0: return d();
        case 1: return m_.x;
        case 2: return m_.y;
        case 3: return m_.u;
        case 4: return m_.s;
        case 5: return m_.pc;
        // An 8-bit register is widened to 16 bits for a wide destination: A = $12 reads as $FF12,
        // while CC and DP below fill both halves with their byte.
        case 8: return static_cast<uint16_t>(0xFF00 | m_.a);
        case 9: return static_cast<uint16_t>(0xFF00 | m_.b);
        case 10: return static_cast<uint16_t>(m_.cc << 8 | m_.cc);
        case 11: return static_cast<uint16_t>(m_.dp << 8 | m_.dp);
        // An unused code reads as all ones, and write_code ignores a write to one.
        default: return 0xFFFF;
        }
    }
    // EXG reads CC and DP as $FF above the byte.
    uint16_t exchanged_code(unsigned code) const {
        return code == 10 || code == 11 ? static_cast<uint16_t>(0xFF00 | (read_code(code) & 0xFF)) : read_code(code);
    }
    void write_code(unsigned code, uint16_t value) {
        // An 8-bit destination takes the low byte, so moving D = $1234 to A gives $34.
        const auto low = static_cast<uint8_t>(value);
        switch (code) {
        case 0: set_d(value); break;
        case 1: m_.x = value; break;
        case 2: m_.y = value; break;
        case 3: m_.u = value; break;
        case 4: m_.s = value; break;
        case 5: m_.pc = value; break;
        case 8: m_.a = low; break;
        case 9: m_.b = low; break;
        case 10: m_.cc = low; break;
        case 11: m_.dp = low; break;
        default: break;
        }
    }

    void push(uint8_t value) { m_.memory[--m_.s] = value; }
    void push16(uint16_t value) {
        // The stack grows downwards, so pushing the low byte first leaves the word in memory high
        // byte first.
        push(static_cast<uint8_t>(value));
        push(static_cast<uint8_t>(value >> 8));
    }
    void software_interrupt(uint16_t vector, uint8_t masks) {
        m_.cc |= E;
        push16(m_.pc);
        push16(m_.u);
        push16(m_.y);
        push16(m_.x);
        push(m_.dp);
        push(m_.b);
        push(m_.a);
        push(m_.cc);
        m_.cc |= masks;
        m_.pc = static_cast<uint16_t>(m_.memory[vector] << 8 | m_.memory[vector + 1]);
    }

    uint16_t& index_register(uint8_t postbyte) {
        switch ((postbyte >> 5) & 3) {
        case 0: return m_.x;
        case 1: return m_.y;
        case 2: return m_.u;
        default: return m_.s;
        }
    }
    // n,R with a 5-bit offset (1 cycle) or n,PCR with a 16-bit one (5).
    bool indexed(uint16_t& address) {
        const uint8_t postbyte = fetch();
        if (!(postbyte & 0x80)) {
            // Bit 4 is the sign of the offset, giving -16 to 15: a low part of $1F means 15 - 16 =
            // -1.
            const int offset = (postbyte & 0x10) ? (postbyte & 0x0F) - 16 : postbyte & 0x0F;
            address = static_cast<uint16_t>(index_register(postbyte) + offset);
            m_.cycles += 1;
            return true;
        }
        if (postbyte == 0x8D) {
            const uint16_t offset = fetch_word();
            // pc is read after the offset is fetched, so the base is the address after this
            // operand. The sum wraps at 16 bits, which makes $FFFE act as -2.
            address = static_cast<uint16_t>(m_.pc + offset);
            m_.cycles += 5;
            return true;
        }
        return false;
    }

    bool inherent(uint8_t op);
    bool immediate(uint8_t op);
    bool prefixed(uint8_t prefix, uint8_t op);
    bool memory_operation(uint8_t op);

    ModelMachine& m_;
};

bool Model::inherent(uint8_t op) {
    m_.cycles = 2;
    switch (op) {
    case 0x12: return true;  // NOP
    case 0x19: {             // DAA
        const unsigned high = m_.a >> 4, low = m_.a & 0x0F;
        const bool fix_low = (m_.cc & H) || low > 9;
        // The last case is a low digit whose correction carries into a 9: $9A needs both, and $9A
        // + $66 leaves $00 with C and Z set. A C that was set going in stays set.
        const bool fix_high = (m_.cc & C) || high > 9 || (high == 9 && low > 9);
        m_.a = static_cast<uint8_t>(m_.a + (fix_low ? 0x06 : 0) + (fix_high ? 0x60 : 0));
        nz8(m_.a);
        flag(C, fix_high);
        return true;
    }
    case 0x1D:  // SEX
        m_.a = (m_.b & 0x80) ? 0xFF : 0x00;
        nz16(d());
        return true;
    case 0x3D:  // MUL
        set_d(m_.a * m_.b);
        flag(Z, d() == 0);
        // set_d has already replaced b, so this is bit 7 of the product: $10 times $08 is $0080,
        // which sets C. N and V stay as they were.
        flag(C, m_.b & 0x80);
        m_.cycles = 11;
        return true;
    case 0x3F:
        software_interrupt(0xFFFA, F | I);
        m_.cycles = 19;
        return true;
    default: break;
    }
    if ((op & 0xE0) != 0x40) return false;
    // Only $40-$5F gets here; bit 4 picks the accumulator, $4x for A and $5x for B.
    uint8_t& accumulator = (op & 0x10) ? m_.b : m_.a;
    return modify(op & 0x0F, accumulator);
}

bool Model::immediate(uint8_t op) {
    m_.cycles = 2;
    uint8_t& accumulator = (op & 0x40) ? m_.b : m_.a;
    switch (op) {
    case 0x1A:
        m_.cc |= fetch();
        m_.cycles = 3;
        return true;
    case 0x1C:
        m_.cc &= fetch();
        m_.cycles = 3;
        return true;
    case 0x1F: {
        const uint8_t codes = fetch();
        // The high nibble names the source, the low one the destination. Flags change only when
        // the destination is CC.
        write_code(codes & 0x0F, read_code(codes >> 4));
        m_.cycles = 6;
        return true;
    }
    case 0x1E: {
        const uint8_t codes = fetch();
        // Both values are read before either is written. Where the two overlap, as D and A do, the
        // write to the high nibble's register comes last and stands.
        const uint16_t first = exchanged_code(codes >> 4), second = exchanged_code(codes & 0x0F);
        write_code(codes & 0x0F, first);
        write_code(codes >> 4, second);
        m_.cycles = 8;
        return true;
    }
    case 0x80:
    case 0xC0: accumulator = subtract(accumulator, fetch(), false); return true;
    case 0x81:
    // A compare is a subtraction whose result is dropped, leaving only the flags.
    case 0xC1: subtract(accumulator, fetch(), false); return true;
    case 0x82:
    // The old C is passed in as the borrow before subtract writes the new one.
    case 0xC2: accumulator = subtract(accumulator, fetch(), m_.cc & C); return true;
    case 0x86:
    case 0xC6: accumulator = load(fetch()); return true;
    case 0x89:
    case 0xC9: accumulator = add(accumulator, fetch(), m_.cc & C); return true;
    case 0x8B:
    case 0xCB: accumulator = add(accumulator, fetch(), false); return true;
    case 0x83:
        set_d(subtract16(d(), fetch_word()));
        m_.cycles = 4;
        return true;
    case 0xC3:
        set_d(add16(d(), fetch_word()));
        m_.cycles = 4;
        return true;
    case 0x8C:
        subtract16(m_.x, fetch_word());
        m_.cycles = 4;
        return true;
    case 0x8E:
        m_.x = load16(fetch_word());
        m_.cycles = 3;
        return true;
    case 0xCC:
        set_d(load16(fetch_word()));
        m_.cycles = 3;
        return true;
    default: return false;
    }
}

bool Model::prefixed(uint8_t prefix, uint8_t op) {
    if (op == 0x3F) {
        software_interrupt(prefix == 0x10 ? 0xFFF4 : 0xFFF2, 0);
        m_.cycles = 20;
        return true;
    }
    m_.cycles = 5;
    // The left operands of the compares: entry 0 serves $83 and entry 1 serves $8C, for prefix $10
    // in the first table and $11 in the second.
    const uint16_t page_2[] = {d(), m_.y}, page_3[] = {m_.u, m_.s};
    const uint16_t* compared = prefix == 0x10 ? page_2 : page_3;
    switch (op) {
    case 0x83: subtract16(compared[0], fetch_word()); return true;
    case 0x8C: subtract16(compared[1], fetch_word()); return true;
    case 0x8E:
        if (prefix != 0x10) return false;
        m_.y = load16(fetch_word());
        m_.cycles = 4;
        return true;
    default: return false;
    }
}

// The direct (6 cycles), indexed (6 and the form's) and extended (7)
// read-modify-write instructions, and LEA.
bool Model::memory_operation(uint8_t op) {
    if (op >= 0x30 && op <= 0x33) {
        // Set before indexed runs, because indexed adds its own cost: a 16-bit n,PCR form comes to
        // 4 + 5 = 9.
        m_.cycles = 4;
        uint16_t address;
        if (!indexed(address)) return false;
        switch (op) {
        case 0x30:
            m_.x = address;
            flag(Z, address == 0);
            break;
        case 0x31:
            m_.y = address;
            flag(Z, address == 0);
            break;
        case 0x32: m_.s = address; break;
        default: m_.u = address; break;
        }
        return true;
    }
    uint16_t address;
    switch (op & 0xF0) {
    case 0x00:
        m_.cycles = 6;
        // dp gives the high byte: dp = $12 with operand $34 addresses $1234.
        address = static_cast<uint16_t>(m_.dp << 8 | fetch());
        break;
    case 0x60:
        m_.cycles = 6;
        if (!indexed(address)) return false;
        break;
    case 0x70:
        m_.cycles = 7;
        address = fetch_word();
        break;
    default: return false;
    }
    // For a low nibble it does not know, modify returns false with the memory byte unchanged.
    return modify(op & 0x0F, m_.memory[address]);
}

bool Model::step() {
    // An unknown instruction is found before anything but pc has changed.
    const uint16_t start = m_.pc;
    const uint8_t op = fetch();
    bool known;
    if (op == 0x10 || op == 0x11)
        known = prefixed(op, fetch());
    else if ((op & 0xE0) == 0x40 || op == 0x12 || op == 0x19 || op == 0x1D || op == 0x3D || op == 0x3F)
        known = inherent(op);
    else if (op < 0x10 || (op >= 0x30 && op <= 0x33) || (op & 0xE0) == 0x60)
        known = memory_operation(op);
    else
        known = immediate(op);
    // start was taken before the first fetch, so this undoes the opcode, any prefix and any
    // operand bytes at once.
    if (!known) m_.pc = start;
    return known;
}

}  // namespace

bool model_step(ModelMachine& m) { return Model(m).step(); }
