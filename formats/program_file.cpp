#include "formats/program_file.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <vector>

#include "cpu/machine_state.h"
#include "formats/intel_hex.h"
#include "formats/program_image.h"
#include "formats/record_text.h"
#include "formats/s_records.h"

namespace {

// A whole 64 KB memory written as S-records of one data byte each, with
// CR LF line ends, takes 65,539 lines and under 920,000 bytes: the record
// files of any tool fit both limits. The line limit keeps the number of a bad
// line within five digits, so that its message fits the address box.
constexpr long long MAX_RECORD_FILE_LENGTH = 1 << 20;
constexpr std::size_t MAX_RECORD_FILE_LINES = 99999;

enum class ProgramFormat { raw, s_records, intel_hex };

// The format that the first line that is not blank shows.
ProgramFormat format_of_contents(std::string_view contents) {
    std::optional<RecordLine> first = first_record_line(contents);
    if (!first) return ProgramFormat::raw;
    if (is_s_record(first->text)) return ProgramFormat::s_records;
    if (is_intel_hex_record(first->text)) return ProgramFormat::intel_hex;
    return ProgramFormat::raw;
}

ProgramLoad refusal(std::string error) {
    ProgramLoad load;
    load.error = std::move(error);
    return load;
}

ProgramLoad store_raw(const std::string& contents, uint16_t start) {
    if (contents.size() > static_cast<std::size_t>(MAX_IMAGE_LENGTH)) return refusal("File too long");
    store_image(reinterpret_cast<const uint8_t*>(contents.data()), contents.size(), start);
    ProgramLoad load;
    load.loaded = true;
    load.bytes = static_cast<unsigned>(contents.size());
    load.stored.push_back({start, contents.size()});
    return load;
}

// Every byte at its own address, or all moved by one amount so that the
// lowest lands on address.
ProgramLoad store_records(const ProgramRecords& program, std::optional<uint16_t> address) {
    uint16_t shift = 0;
    if (address && !program.runs.empty()) {
        auto lowest = std::min_element(program.runs.begin(), program.runs.end(),
                                       [](const DataRun& a, const DataRun& b) { return a.address < b.address; });
        shift = static_cast<uint16_t>(*address - lowest->address);
    }
    ProgramLoad load;
    load.loaded = true;
    for (const DataRun& run : program.runs) {
        store_image(run.bytes.data(), run.bytes.size(), static_cast<uint16_t>(run.address + shift));
        load.bytes += static_cast<unsigned>(run.bytes.size());
        load.stored.push_back({static_cast<uint16_t>(run.address + shift), run.bytes.size()});
    }
    // Assemblers write a zero start when the source names no entry point.
    if (program.start && *program.start != 0) {
        load.entry = static_cast<uint16_t>(*program.start + shift);
        machine.pc = *load.entry;
    }
    return load;
}

std::string_view base_name(std::string_view name) {
    std::size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

ProgramFormat format_of_name(std::string_view name) {
    std::string_view base = base_name(name);
    std::size_t dot = base.rfind('.');
    if (dot == std::string_view::npos) return ProgramFormat::raw;
    std::string extension(base.substr(dot + 1));
    for (char& ch : extension) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    for (const char* s : {"s19", "s1", "srec", "mot"})
        if (extension == s) return ProgramFormat::s_records;
    for (const char* s : {"hex", "ihx", "ihex"})
        if (extension == s) return ProgramFormat::intel_hex;
    return ProgramFormat::raw;
}

// A name that asks for records is read as records only, so that a damaged
// first line is refused instead of loading the text as an image.
ProgramFormat format_to_load(std::string_view name, std::string_view contents) {
    ProgramFormat format = format_of_contents(contents);
    return format == ProgramFormat::raw ? format_of_name(name) : format;
}

}  // namespace

ProgramLoad load_program_file(InputFile& file, std::string_view name, std::optional<uint16_t> address) {
    if (file.length() > MAX_RECORD_FILE_LENGTH) return refusal("File too long");
    std::string contents;
    if (!file.read_all(contents)) return refusal("Can't read file");
    ProgramFormat format = format_to_load(name, contents);
    if (format == ProgramFormat::raw) return store_raw(contents, address.value_or(0));
    if (line_count(contents) > MAX_RECORD_FILE_LINES) return refusal("File too long");
    RecordsRead read = format == ProgramFormat::s_records ? read_s_records(contents) : read_intel_hex(contents);
    if (read.bad_line != 0) return refusal("Bad record, line " + std::to_string(read.bad_line));
    return store_records(read.program, address);
}

std::optional<unsigned> write_program_file(OutputFile& file, const char* name, uint16_t start, uint16_t end) {
    std::vector<uint8_t> image = read_image(start, end);
    std::string text;
    switch (format_of_name(name)) {
    case ProgramFormat::raw:
        if (!file.write_and_close(image.data(), image.size())) return std::nullopt;
        return static_cast<unsigned>(image.size());
    case ProgramFormat::s_records:
        text = write_s_records(base_name(name), start, image);
        break;
    case ProgramFormat::intel_hex:
        text = write_intel_hex(start, image);
        break;
    }
    if (!file.write_and_close(reinterpret_cast<const uint8_t*>(text.data()), text.size())) return std::nullopt;
    return static_cast<unsigned>(image.size());
}
