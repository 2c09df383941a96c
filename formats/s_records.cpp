/*
 * Converts between S-record text and ProgramRecords. Reading goes line by line: parse_s_record
 * checks the form of one line alone, then apply checks it against the address space and the data
 * records counted so far and adds it to the program; the first failure of either ends the reading.
 * Writing builds the lines through append_record, which computes the count and checksum that
 * parse_s_record tests.
 */
#include "formats/s_records.h"

#include <optional>

#include "cpu/big_endian.h"
#include "formats/record_text.h"

namespace {

struct SRecord {
    char type;
    uint32_t address;
    std::vector<uint8_t> data;
};

// The address field's length for the type, 0 for a type that does not exist.
std::size_t address_length(char type) {
    switch (type) {
    case '0': case '1': case '5': case '9': return 2;
    case '2': case '6': case '8': return 3;
    case '3': case '7': return 4;
    default: return 0;
    }
}

bool has_data_field(char type) { return type <= '3'; }

std::optional<SRecord> parse_s_record(std::string_view line) {
    if (line.size() < 2 || line[0] != 'S') return std::nullopt;
    char type = line[1];
    std::size_t length = address_length(type);
    if (length == 0) return std::nullopt;
    std::optional<std::vector<uint8_t>> bytes = decode_hex_pairs(line.substr(2));
    // Count, address, checksum; the count covers all but itself.
    if (!bytes || bytes->size() < length + 2 || (*bytes)[0] != bytes->size() - 1) return std::nullopt;
    if (!has_data_field(type) && bytes->size() != length + 2) return std::nullopt;
    uint8_t checksum = bytes->back();
    bytes->pop_back();
    // The checksum is the ones' complement of the low byte of the sum of count, address and data,
    // so it is taken off before summing: S9030000FC sums to $03, whose complement is $FC.
    if (static_cast<uint8_t>(~byte_sum(*bytes)) != checksum) return std::nullopt;
    SRecord record{type, 0, {}};
    record.address = big_endian_value(bytes->data() + 1, length);
    record.data.assign(bytes->begin() + static_cast<std::ptrdiff_t>(1 + length), bytes->end());
    return record;
}

// What a well-formed record does to the program; false when its addresses
// or its count do not fit.
bool apply(const SRecord& record, unsigned& data_records, ProgramRecords& program) {
    switch (record.type) {
    case '0':
        return true;
    case '1': case '2': case '3':
        // One byte at $FFFF ends at $FFFF and passes; two end at $10000 and are refused. A record
        // without data skips this test and adds no run, but still counts as a data record.
        if (!record.data.empty() && record.address + record.data.size() - 1 > 0xFFFF) return false;
        ++data_records;
        if (!record.data.empty()) program.runs.push_back({static_cast<uint16_t>(record.address), record.data});
        return true;
    case '5': case '6':
        // These types carry their count in the address field, and it covers only the data records
        // above this line.
        return record.address == data_records;
    default:
        if (record.address > 0xFFFF) return false;
        program.start = static_cast<uint16_t>(record.address);
        return true;
    }
}

void append_record(std::string& text, char type, uint16_t address, const uint8_t* data, std::size_t size) {
    unsigned sum = 0;
    auto put = [&](unsigned byte) {
        append_hex_byte(text, static_cast<uint8_t>(byte));
        sum += byte & 0xFF;
    };
    text += 'S';
    text += type;
    // The count covers two address bytes, the data and the checksum, so 16 data bytes give 19,
    // written as 13. It fits one byte only while size is at most 252.
    put(static_cast<unsigned>(size + 3));
    put(address >> 8);
    put(address);
    for (std::size_t k = 0; k < size; ++k) put(data[k]);
    append_hex_byte(text, static_cast<uint8_t>(~sum));
    text += '\n';
}

// The most data an S0 record can hold beside its address and checksum.
constexpr std::size_t MAX_HEADER_LENGTH = 252;

}  // namespace

bool is_s_record(std::string_view line) { return parse_s_record(line).has_value(); }

RecordsRead read_s_records(std::string_view text) {
    RecordsRead read;
    unsigned data_records = 0;
    for (const RecordLine& line : record_lines(text)) {
        std::optional<SRecord> record = parse_s_record(line.text);
        // Runs from earlier lines stay in read.program after a bad line, so a caller must look at
        // bad_line before using them.
        if (!record || !apply(*record, data_records, read.program)) {
            read.bad_line = line.number;
            break;
        }
    }
    return read;
}

std::string write_s_records(std::string_view header, uint16_t start, const std::vector<uint8_t>& bytes) {
    std::string text;
    header = header.substr(0, MAX_HEADER_LENGTH);
    append_record(text, '0', 0, reinterpret_cast<const uint8_t*>(header.data()), header.size());
    std::vector<DataRun> runs = runs_for_saving(start, bytes);
    for (const DataRun& run : runs) append_record(text, '1', run.address, run.bytes.data(), run.bytes.size());
    append_record(text, '5', static_cast<uint16_t>(runs.size()), nullptr, 0);
    append_record(text, '9', start, nullptr, 0);
    return text;
}
