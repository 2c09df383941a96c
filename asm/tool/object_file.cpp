/*
 * Turns an assembly's byte runs into the contents of an output file. object_text first lays the
 * runs into one 64K image, and the writer for the chosen format then reads only that image, so the
 * formats agree on which byte stands at an address. Both record formats share the cutting done by
 * records and the checksum added by append_record.
 */
#include "asm/tool/object_file.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <memory>

#include "formats/program_records.h"
#include "formats/record_text.h"

namespace {

// Only the name is lowered, so the suffix must be given in lower case.
bool ends_with(const std::string& name, std::string_view suffix) {
    if (name.size() < suffix.size()) return false;
    for (std::size_t k = 0; k < suffix.size(); ++k)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - suffix.size() + k])) != suffix[k]) return false;
    return true;
}

// The final image: where runs overlap, the later one's bytes stand.
struct Image {
    std::array<uint8_t, 65536> bytes{};
    // Kept apart from the bytes because a stored $00 must be told from a gap.
    std::array<bool, 65536> stored{};
};

std::unique_ptr<Image> image_of(const Assembly& assembly) {
    auto image = std::make_unique<Image>();
    for (const ByteRun& run : assembly.runs)
        for (std::size_t k = 0; k < run.bytes.size(); ++k) {
            // The cast wraps past the top of memory: the second byte of a run at $FFFF lands at
            // $0000.
            const uint16_t address = static_cast<uint16_t>(run.address + k);
            image->bytes[address] = run.bytes[k];
            image->stored[address] = true;
        }
    return image;
}

// The stored stretches in address order, cut into records.
std::vector<DataRun> records(const Image& image) {
    std::vector<DataRun> runs;
    for (unsigned address = 0; address < 65536;) {
        if (!image.stored[address]) {
            ++address;
            continue;
        }
        // end may reach 65536, one past the last address, so it must be wider than 16 bits.
        unsigned end = address;
        while (end < 65536 && image.stored[end]) ++end;
        std::vector<uint8_t> bytes(image.bytes.begin() + address, image.bytes.begin() + end);
        for (DataRun& run : runs_for_saving(static_cast<uint16_t>(address), bytes)) runs.push_back(std::move(run));
        address = end;
    }
    return runs;
}

void append_record(std::string& text, std::string_view lead, std::vector<uint8_t> fields, bool intel) {
    text += lead;
    for (uint8_t byte : fields) append_hex_byte(text, byte);
    const uint8_t sum = byte_sum(fields);
    // Intel HEX takes the two's complement, so that all bytes add up to 0; S-records take the
    // ones' complement. A sum of $01 becomes $FF in the first and $FE in the second.
    append_hex_byte(text, intel ? static_cast<uint8_t>(-sum) : static_cast<uint8_t>(~sum));
    text += '\n';
}

std::vector<uint8_t> address_fields(std::size_t count, uint16_t address) {
    return {static_cast<uint8_t>(count), static_cast<uint8_t>(address >> 8), static_cast<uint8_t>(address)};
}

std::string s_records(const Image& image, uint16_t start, std::string_view header) {
    std::string text;
    // The cut keeps the count within its single byte: at most 64 + 3 = 67.
    header = header.substr(0, 64);
    std::vector<uint8_t> s0 = address_fields(header.size() + 3, 0);
    s0.insert(s0.end(), header.begin(), header.end());
    append_record(text, "S0", s0, false);
    const std::vector<DataRun> runs = records(image);
    for (const DataRun& run : runs) {
        // An S-record's count covers the two address bytes and the checksum as well as the data,
        // so 16 data bytes give 19 ($13).
        std::vector<uint8_t> fields = address_fields(run.bytes.size() + 3, run.address);
        fields.insert(fields.end(), run.bytes.begin(), run.bytes.end());
        append_record(text, "S1", fields, false);
    }
    // S5 carries the number of S1 records where the others have an address.
    append_record(text, "S5", address_fields(3, static_cast<uint16_t>(runs.size())), false);
    append_record(text, "S9", address_fields(3, start), false);
    return text;
}

std::string intel_hex(const Image& image) {
    std::string text;
    for (const DataRun& run : records(image)) {
        std::vector<uint8_t> fields = address_fields(run.bytes.size(), run.address);
        // Record type 0 marks data. The count before it is of data bytes alone, unlike in
        // S-records.
        fields.push_back(0);
        fields.insert(fields.end(), run.bytes.begin(), run.bytes.end());
        append_record(text, ":", fields, true);
    }
    append_record(text, ":", {0, 0, 0, 1}, true);
    return text;
}

std::string raw_image(const Image& image) {
    const auto first = std::find(image.stored.begin(), image.stored.end(), true);
    // With nothing stored there is no lowest address, and the image is empty.
    if (first == image.stored.end()) return {};
    const auto last = std::find(image.stored.rbegin(), image.stored.rend(), true);
    const std::size_t low = static_cast<std::size_t>(first - image.stored.begin());
    // The distance from the back is turned into an index: with $FFFF stored it is 0, giving 65536
    // - 1 - 0 = 65535.
    const std::size_t high = image.stored.size() - 1 - static_cast<std::size_t>(last - image.stored.rbegin());
    return std::string(image.bytes.begin() + low, image.bytes.begin() + high + 1);
}

}  // namespace

ObjectFormat format_for_name(const std::string& name) {
    for (std::string_view suffix : {".s19", ".s1", ".srec", ".mot"})
        if (ends_with(name, suffix)) return ObjectFormat::s_records;
    for (std::string_view suffix : {".hex", ".ihx", ".ihex"})
        if (ends_with(name, suffix)) return ObjectFormat::intel_hex;
    return ObjectFormat::binary;
}

std::string object_text(ObjectFormat format, const Assembly& assembly, std::string_view header) {
    const std::unique_ptr<Image> image = image_of(assembly);
    switch (format) {
    // Only S-records are given the start address; the other two formats leave it out.
    case ObjectFormat::s_records: return s_records(*image, assembly.start.value_or(0), header);
    case ObjectFormat::intel_hex: return intel_hex(*image);
    default: return raw_image(*image);
    }
}
