#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "asm/pass.h"
#include "asm/source_text.h"

namespace {

// One value per behaviour, not per spelling: db, .byte and fcb are all fcb. Words mapped to
// ignored store nothing, though a label on such a line still gets its address.
enum class Directive {
    org,
    equ,
    set,
    fcb,
    fdb,
    fcc,
    fcn,
    fcs,
    rmb,
    zmb,
    fill,
    align,
    setdp,
    end,
    include,
    includebin,
    pragma,
    ignored,
};

// The keys are lower case and the lookup is exact, so op has to arrive in lower case to be found.
const std::unordered_map<std::string, Directive> directives = {
    {"org", Directive::org},
    {"equ", Directive::equ},
    {"=", Directive::equ},
    {"set", Directive::set},
    {"fcb", Directive::fcb},
    {".byte", Directive::fcb},
    {"db", Directive::fcb},
    {"fdb", Directive::fdb},
    {".word", Directive::fdb},
    {"dw", Directive::fdb},
    {"fcc", Directive::fcc},
    {"fcn", Directive::fcn},
    {"fcs", Directive::fcs},
    {"rmb", Directive::rmb},
    {".blkb", Directive::rmb},
    {"ds", Directive::rmb},
    {"zmb", Directive::zmb},
    {"fill", Directive::fill},
    {"align", Directive::align},
    {"setdp", Directive::setdp},
    {"end", Directive::end},
    {"include", Directive::include},
    {"includebin", Directive::includebin},
    {"pragma", Directive::pragma},
    {"nam", Directive::ignored},
    {"ttl", Directive::ignored},
    {"page", Directive::ignored},
    {"spc", Directive::ignored},
    {"opt", Directive::ignored},
};

enum TextEnding { PLAIN, ZERO_AFTER, BIT_7_SET };

}  // namespace

// Returns false only for a word missing from the table, before anything has changed; a known
// directive with a bad operand throws. The label's value depends on the directive: EQU and SET
// give it the expression, ORG the new address, the others the address at which the line starts.
bool Pass::directive(std::string_view op, std::string_view text, std::size_t operand, std::string_view label) {
    auto found = directives.find(std::string(op));
    if (found == directives.end()) return false;
    const Directive which = found->second;
    std::size_t pos = operand;
    if (which == Directive::equ || which == Directive::set) {
        if (label.empty()) throw LineError{0, lower_case(op) + " needs a label"};
        const Value value = expression_at(text, pos);
        expect_end(text, pos);
        define(label, 0, value, which == Directive::set);
        return true;
    }
    // The counter has to move before the label is defined below, so that "main org $2000" makes
    // main $2000. The value is cut to 16 bits: $12345 sets $2345.
    if (which == Directive::org) {
        address_ = static_cast<uint32_t>(known_expression(text, pos).number) & 0xFFFF;
        expect_end(text, pos);
        line_address_ = static_cast<int32_t>(address_);
    }
    if (!label.empty()) define(label, 0, Value{line_address_, true, true, false}, false);
    switch (which) {
    case Directive::fcb: store_data(text, pos, false); break;
    case Directive::fdb: store_data(text, pos, true); break;
    case Directive::fcc: store_text(text, pos, PLAIN); break;
    case Directive::fcn: store_text(text, pos, ZERO_AFTER); break;
    case Directive::fcs: store_text(text, pos, BIT_7_SET); break;
    case Directive::rmb: {
        const std::size_t start = pos;
        const int32_t count = known_expression(text, pos).number;
        expect_end(text, pos);
        reserve(count, start);
        break;
    }
    case Directive::zmb:
    case Directive::fill: {
        // ZMB is FILL with a value of 0: its operand is the count alone, while FILL takes
        // "value,count".
        Value value{0, true, true, false};
        std::size_t start = pos;
        if (which == Directive::fill) {
            value = expression_at(text, pos);
            if (pos >= text.size() || text[pos] != ',') throw LineError{pos, "FILL needs a value and a count"};
            start = ++pos;
        }
        const int32_t count = known_expression(text, pos).number;
        expect_end(text, pos);
        // 65536 bytes cover the whole 16-bit address space. A count of 0 is accepted and stores
        // nothing.
        if (count < 0 || count > 65536)
            throw LineError{start, "the count " + std::to_string(count) + " is out of range"};
        for (int32_t k = 0; k < count; ++k) emit_value8(value, operand, false);
        break;
    }
    case Directive::align: {
        const std::size_t start = pos;
        const int32_t boundary = known_expression(text, pos).number;
        expect_end(text, pos);
        if (boundary < 1 || boundary > 65536) throw LineError{start, "the alignment must be 1 to 65536"};
        // address_ does not yet include the bytes collected for this line, hence the sum. From
        // $1003 a boundary of 4 stores one zero and reaches $1004; an address already on the
        // boundary gets no padding.
        const uint32_t step = static_cast<uint32_t>(boundary);
        while ((address_ + line_bytes_.size()) % step != 0) emit_byte(0);
        break;
    }
    case Directive::setdp: {
        const std::size_t start = pos;
        const int32_t page = known_expression(text, pos).number;
        expect_end(text, pos);
        if (page < 0 || page > 255) throw LineError{start, "the direct page must be 0 to 255"};
        // Stores no code: it tells assemble_memory_operand which high byte an address needs for
        // the short direct form.
        direct_page_ = static_cast<uint8_t>(page);
        break;
    }
    case Directive::end:
        if (!at_operand_end(text, pos)) {
            const Value start = expression_at(text, pos);
            expect_end(text, pos);
            result.start = static_cast<uint16_t>(start.number);
        }
        ended_ = true;
        break;
    case Directive::include: include_source(text, pos); break;
    case Directive::includebin: include_binary(text, pos); break;
    case Directive::pragma: set_pragmas(text, pos); break;
    default: break;
    }
    return true;
}

// Stores a comma-separated list as bytes or words. For bytes, "ABC" is a text of any length; for
// words the quote goes to the expression reader, which packs two characters into one number, so
// "AB" gives $4142.
void Pass::store_data(std::string_view text, std::size_t pos, bool words) {
    for (;;) {
        const std::size_t start = pos;
        if (!words && pos < text.size() && text[pos] == '"') {
            // The quote is tested before a character is read, so with C escapes on, \" is consumed
            // as a pair and does not close the text.
            ++pos;
            while (pos < text.size() && text[pos] != '"') emit_byte(read_text_char(text, pos, c_escapes_));
            if (pos >= text.size()) throw LineError{start, "the text has no closing \""};
            ++pos;
        } else {
            const Value value = expression_at(text, pos);
            if (words)
                emit_value16(value, start);
            else
                emit_value8(value, start, false);
        }
        if (pos < text.size() && text[pos] == ',') {
            ++pos;
            continue;
        }
        expect_end(text, pos);
        return;
    }
}

// The operand's first character is the delimiter, whatever it is, so /say "hi"/ works. The ending,
// a TextEnding value, is applied only after the closing delimiter and the rest of the line have
// been checked.
void Pass::store_text(std::string_view text, std::size_t pos, int ending) {
    if (pos >= text.size()) throw LineError{pos, "a text expected"};
    const std::size_t start = pos;
    const char delimiter = text[pos++];
    while (pos < text.size() && text[pos] != delimiter) emit_byte(read_text_char(text, pos, c_escapes_));
    if (pos >= text.size()) throw LineError{start, "the text has no closing " + std::string(1, delimiter)};
    ++pos;
    expect_end(text, pos);
    if (ending == ZERO_AFTER) emit_byte(0);
    // Bit 7 marks the last character: "AB" is stored as $41 $C2. An empty text has no byte to
    // mark, so it is refused.
    if (ending == BIT_7_SET) {
        if (line_bytes_.empty()) throw LineError{start, "FCS needs at least one character"};
        line_bytes_.back() |= 0x80;
    }
}

// Only the quoted form can hold blanks. Without quotes the name ends at the first blank, and what
// follows is not examined. pos is left after the name.
std::string Pass::quoted_path(std::string_view text, std::size_t& pos) {
    const std::size_t start = pos;
    std::size_t end;
    if (pos < text.size() && text[pos] == '"') {
        end = text.find('"', pos + 1);
        if (end == std::string_view::npos) throw LineError{start, "the file name has no closing \""};
        pos = end + 1;
        const std::string path(text.substr(start + 1, end - start - 1));
        if (path.empty()) throw LineError{start, "a file name expected"};
        expect_end(text, pos);
        return path;
    }
    while (pos < text.size() && !is_blank(text[pos])) ++pos;
    if (pos == start) throw LineError{start, "a file name expected"};
    return std::string(text.substr(start, pos - start));
}

// Tries the candidates in order and returns the first that can be read. state_.files owns the
// result under its canonical path, so two spellings of one file give the same pointer, which
// include_source relies on to recognise a file that is still open.
const SourceFile* Pass::find_file(const std::string& path, std::size_t offset) {
    namespace fs = std::filesystem;
    std::vector<std::string> candidates;
    if (fs::path(path).is_absolute()) {
        candidates.push_back(path);
    } else {
        candidates.push_back(place_.file->folder + path);
        for (const std::string& folder : state_.options.include_folders) candidates.push_back(folder + "/" + path);
    }
    for (const std::string& candidate : candidates) {
        std::error_code fault;
        if (!fs::is_regular_file(candidate, fault)) continue;
        const std::string key = fs::weakly_canonical(candidate, fault).string();
        if (auto cached = state_.files.find(key); cached != state_.files.end()) return cached->second.get();
        // Binary mode keeps the bytes unchanged, which INCLUDEBIN needs since it shares this
        // loader.
        std::ifstream in(candidate, std::ios::binary);
        if (!in) continue;
        auto file = std::make_unique<SourceFile>();
        file->path = candidate;
        const fs::path parent = fs::path(candidate).parent_path();
        file->folder = parent.empty() ? std::string() : parent.string() + "/";
        file->text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) continue;
        return state_.files.emplace(key, std::move(file)).first->second.get();
    }
    throw LineError{offset, "cannot read " + path};
}

void Pass::include_source(std::string_view text, std::size_t pos) {
    const std::size_t start = pos;
    const SourceFile* file = find_file(quoted_path(text, pos), start);
    // reading_ holds the files being read at this moment; without the check a file that includes
    // itself, directly or through another, would recurse without end.
    for (const SourceFile* open : reading_)
        if (open == file) throw LineError{start, file->path + " is already being read"};
    start_nested_lines(text);
    // The place is copied before the nested file is read and put back afterwards, so that the rest
    // of the work belongs to the include line again.
    const SourcePlace include = place_;
    read_file(*file);
    place_ = include;
}

void Pass::include_binary(std::string_view text, std::size_t pos) {
    const std::size_t start = pos;
    const SourceFile* file = find_file(quoted_path(text, pos), start);
    if (file->text.size() > 65536) throw LineError{start, file->path + " is larger than 64 KiB"};
    line_bytes_.insert(line_bytes_.end(), file->text.begin(), file->text.end());
}

void Pass::set_pragmas(std::string_view text, std::size_t pos) {
    for (;;) {
        const std::size_t start = pos;
        while (pos < text.size() && is_name_char(text[pos])) ++pos;
        if (pos == start) throw LineError{start, "a pragma name expected"};
        const std::string name = lower_case(text.substr(start, pos - start));
        // The length test keeps a bare "no" as a name of its own; "nocescapes" splits into off and
        // "cescapes".
        const bool off = name.size() > 2 && name.compare(0, 2, "no") == 0;
        const std::string base = off ? name.substr(2) : name;
        if (base == "cescapes")
            c_escapes_ = !off;
        else if (base == "autobranchlength")
            auto_branch_length_ = !off;
        else if (base == "index0tonone")
            index0_to_none_ = !off;
        else
            warning(start, "unknown pragma " + std::string(text.substr(start, pos - start)) + " is ignored");
        if (pos < text.size() && text[pos] == ',') {
            ++pos;
            continue;
        }
        expect_end(text, pos);
        return;
    }
}
