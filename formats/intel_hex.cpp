/*
 * Converts between Intel HEX text and runs of bytes at 16-bit addresses. Reading parses each line
 * into a checked record, then applies it to the program or to the base that later data records
 * count from, so the order of records matters. It stops at the end record or at the first line
 * that does not fit, whose number goes into bad_line. Writing turns the runs for saving into data
 * records and adds the end record.
 */
#include "formats/intel_hex.h"

#include <optional>

#include "cpu/big_endian.h"
#include "formats/record_text.h"

namespace {

// The order gives the type bytes 0 to 5 found in the records, so it must not change.
enum : uint8_t { DATA, END_OF_FILE, EXTENDED_SEGMENT, START_SEGMENT, EXTENDED_LINEAR, START_LINEAR };

struct HexRecord {
    uint8_t type;
    uint16_t offset;
    std::vector<uint8_t> data;
};

// The data length that each type other than data must have.
bool data_length_fits(uint8_t type, std::size_t length) {
    switch (type) {
    case DATA: return true;
    case END_OF_FILE: return length == 0;
    case EXTENDED_SEGMENT: case EXTENDED_LINEAR: return length == 2;
    case START_SEGMENT: case START_LINEAR: return length == 4;
    default: return false;
    }
}

std::optional<HexRecord> parse_intel_hex_record(std::string_view line) {
    if (line.empty() || line[0] != ':') return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes = decode_hex_pairs(line.substr(1));
    // Count, offset (two bytes), type, data, checksum; the sum of all is zero.
    if (!bytes || bytes->size() < 5 || (*bytes)[0] != bytes->size() - 5 || byte_sum(*bytes) != 0) return std::nullopt;
    // For ":021234000102B5" the count is 2, the offset $1234, the type 0 and the data 01 02; the
    // bytes add up to $100, whose low byte is zero.
    HexRecord record{(*bytes)[3], big_endian_word(bytes->data() + 1),
                     std::vector<uint8_t>(bytes->begin() + 4, bytes->end() - 1)};
    if (!data_length_fits(record.type, record.data.size())) return std::nullopt;
    return record;
}

// Where the data records' offsets count from. A segment's offsets wrap
// within the segment; a linear base's do not.
struct Base {
    uint32_t address = 0;
    bool segmented = false;
};

// Appends the record's bytes to the program, a new run wherever the
// addresses jump (a segment's wrap); false when one lands above $FFFF.
bool add_data(const HexRecord& record, const Base& base, ProgramRecords& program) {
    // Null at first, so a record with data starts its own run even where it continues the previous
    // record.
    DataRun* run = nullptr;
    for (std::size_t k = 0; k < record.data.size(); ++k) {
        uint32_t offset = record.offset + static_cast<uint32_t>(k);
        // With a segment base of 0, offset $FFFF is followed by address $0000 and a second run
        // begins; with a linear base of 0 the next address is $10000 and the record is refused.
        uint32_t address = base.address + (base.segmented ? offset & 0xFFFF : offset);
        if (address > 0xFFFF) return false;
        if (!run || run->address + run->bytes.size() != address) {
            program.runs.push_back({static_cast<uint16_t>(address), {}});
            run = &program.runs.back();
        }
        run->bytes.push_back(record.data[k]);
    }
    return true;
}

bool set_start(uint32_t address, ProgramRecords& program) {
    if (address > 0xFFFF) return false;
    program.start = static_cast<uint16_t>(address);
    return true;
}

void append_record(std::string& text, uint8_t type, uint16_t offset, const std::vector<uint8_t>& data) {
    unsigned sum = 0;
    auto put = [&](unsigned byte) {
        append_hex_byte(text, static_cast<uint8_t>(byte));
        sum += byte & 0xFF;
    };
    text += ':';
    put(static_cast<unsigned>(data.size()));
    put(offset >> 8);
    put(offset);
    put(type);
    for (uint8_t byte : data) put(byte);
    // The checksum is the negated sum modulo 256: a sum of $4B gives $B5.
    append_hex_byte(text, static_cast<uint8_t>(-sum));
    text += '\n';
}

}  // namespace

bool is_intel_hex_record(std::string_view line) { return parse_intel_hex_record(line).has_value(); }

RecordsRead read_intel_hex(std::string_view text) {
    RecordsRead read;
    Base base;
    for (const RecordLine& line : record_lines(text)) {
        std::optional<HexRecord> record = parse_intel_hex_record(line.text);
        bool fits = record.has_value();
        if (fits) {
            const std::vector<uint8_t>& data = record->data;
            switch (record->type) {
            case DATA:
                fits = add_data(*record, base, read.program);
                break;
            case END_OF_FILE:
                // Returns with bad_line untouched, so text after the end record cannot make the
                // file fail.
                return read;
            case EXTENDED_SEGMENT:
                base = {big_endian_value(data.data(), 2) << 4, true};
                // Segment $0FFF gives base $FFF0 and fits; $1000 gives $10000 and does not.
                fits = base.address <= 0xFFFF;
                break;
            case EXTENDED_LINEAR:
                base = {big_endian_value(data.data(), 2) << 16, false};
                // Only an upper half of zero passes, since 1 already means $10000.
                fits = base.address <= 0xFFFF;
                break;
            case START_SEGMENT:
                fits = set_start((big_endian_value(data.data(), 2) << 4) + big_endian_value(data.data() + 2, 2), read.program);
                break;
            case START_LINEAR:
                fits = set_start(big_endian_value(data.data(), 4), read.program);
                break;
            }
        }
        if (!fits) {
            // Runs and a start address taken from earlier lines stay in the result.
            read.bad_line = line.number;
            break;
        }
    }
    return read;
}

std::string write_intel_hex(uint16_t start, const std::vector<uint8_t>& bytes) {
    std::string text;
    for (const DataRun& run : runs_for_saving(start, bytes)) append_record(text, DATA, run.address, run.bytes);
    // With no data the sum is just the type, 1, so this line is ":00000001FF".
    append_record(text, END_OF_FILE, 0, {});
    return text;
}
