#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include "asm/pass.h"
#include "asm/source_text.h"

namespace {

// Spellings that behave alike share one enumerator, so a new synonym needs a table entry and
// nothing else.
enum class Directive {
    org,
    reorg,
    equ,
    set,
    fcb,
    fdb,
    fdbs,
    fqb,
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
    star_pragma,
    pragma_push,
    pragma_pop,
    structure,
    end_structure,
    warning,
    error,
    date_text,
    date_bytes,
    ignored,
};

// Names that differ only in their width share a directive and are told apart by the unit: RMB 3
// stands for 3 bytes, RMQ 3 for 12.
struct DirectiveRow {
    Directive directive;
    int unit;  // bytes per count for RMB and ZMB
};

// The lookup is exact and the keys are lower case, so a name reaching it in another case is not
// found.
const std::unordered_map<std::string, DirectiveRow> directives = {
    {"org", {Directive::org, 0}},
    {"reorg", {Directive::reorg, 0}},
    {"equ", {Directive::equ, 0}},
    {"=", {Directive::equ, 0}},
    {"set", {Directive::set, 0}},
    {"fcb", {Directive::fcb, 0}},
    {".byte", {Directive::fcb, 0}},
    {".db", {Directive::fcb, 0}},
    {"db", {Directive::fcb, 0}},
    {"fdb", {Directive::fdb, 0}},
    {".word", {Directive::fdb, 0}},
    {".dw", {Directive::fdb, 0}},
    {"dw", {Directive::fdb, 0}},
    {"fdbs", {Directive::fdbs, 0}},
    {"fqb", {Directive::fqb, 0}},
    {".quad", {Directive::fqb, 0}},
    {".4byte", {Directive::fqb, 0}},
    {"fcc", {Directive::fcc, 0}},
    {".ascii", {Directive::fcc, 0}},
    {".str", {Directive::fcc, 0}},
    {"fcn", {Directive::fcn, 0}},
    {"fcz", {Directive::fcn, 0}},
    {".asciz", {Directive::fcn, 0}},
    {".strz", {Directive::fcn, 0}},
    {"fcs", {Directive::fcs, 0}},
    {".ascis", {Directive::fcs, 0}},
    {".strs", {Directive::fcs, 0}},
    {"rmb", {Directive::rmb, 1}},
    {".blkb", {Directive::rmb, 1}},
    {".ds", {Directive::rmb, 1}},
    {".rs", {Directive::rmb, 1}},
    {"ds", {Directive::rmb, 1}},
    {"rmw", {Directive::rmb, 2}},
    {"rmd", {Directive::rmb, 2}},
    {"rmq", {Directive::rmb, 4}},
    {"zmb", {Directive::zmb, 1}},
    {"bsz", {Directive::zmb, 1}},
    {"fzb", {Directive::zmb, 1}},
    {"zmd", {Directive::zmb, 2}},
    {"zmq", {Directive::zmb, 4}},
    {"fill", {Directive::fill, 0}},
    {"align", {Directive::align, 0}},
    {"setdp", {Directive::setdp, 0}},
    {"end", {Directive::end, 0}},
    {".end", {Directive::end, 0}},
    {"include", {Directive::include, 0}},
    {"use", {Directive::include, 0}},
    {"incl", {Directive::include, 0}},
    {"includebin", {Directive::includebin, 0}},
    {"pragma", {Directive::pragma, 0}},
    {"*pragma", {Directive::star_pragma, 0}},
    {"opt", {Directive::star_pragma, 0}},
    {"*pragmapush", {Directive::pragma_push, 0}},
    {"*pragmapop", {Directive::pragma_pop, 0}},
    {"struct", {Directive::structure, 0}},
    {"endstruct", {Directive::end_structure, 0}},
    {"ends", {Directive::end_structure, 0}},
    {"warning", {Directive::warning, 0}},
    {"msg", {Directive::warning, 0}},
    {"error", {Directive::error, 0}},
    {"dts", {Directive::date_text, 0}},
    {"dtb", {Directive::date_bytes, 0}},
    {"nam", {Directive::ignored, 0}},
    {"ttl", {Directive::ignored, 0}},
    {"page", {Directive::ignored, 0}},
    {"pag", {Directive::ignored, 0}},
    {"spc", {Directive::ignored, 0}},
    {".module", {Directive::ignored, 0}},
    {".bank", {Directive::ignored, 0}},
};

// Unscoped on purpose of use: the values convert to the plain int that store_text takes.
enum TextEnding { PLAIN, ZERO_AFTER, BIT_7_SET };

}  // namespace

// Returns false, with nothing changed, for a name that the table lacks; true means that the line
// has been dealt with. Operand errors are thrown, so a false result never stands for a bad
// operand.
bool Pass::directive(std::string_view op, std::string_view text, std::size_t operand, std::string_view label) {
    auto found = directives.find(std::string(op));
    if (found == directives.end()) return false;
    const Directive which = found->second.directive;
    std::size_t pos = operand;
    if (which == Directive::equ || which == Directive::set) {
        if (label.empty() || label == "!") throw LineError{0, lower_case(op) + " needs a label"};
        // An undefined symbol in the expression is an error only where the
        // label is used.
        deferring_undefined_ = true;
        // The names gathered while the expression is read are still there when define runs, and
        // are emptied after it, so they belong to this one definition.
        deferred_undefined_.clear();
        Value value;
        try {
            value = expression_at(text, pos);
            expect_end(text, pos);
        } catch (const LineError&) {
            // The flag must drop on the error path too; left on, it would defer undefined symbols
            // in the lines that follow.
            deferring_undefined_ = false;
            throw;
        }
        deferring_undefined_ = false;
        define(label, 0, value, which == Directive::set);
        deferred_undefined_.clear();
        return true;
    }
    if (which == Directive::structure) {
        if (label.empty()) throw LineError{0, "STRUCT needs a name in the label field"};
        if (defining_structure_) throw LineError{0, "STRUCT inside a STRUCT"};
        // Kept in lower case, which makes the structure's name independent of case here and in the
        // sizeof symbol built from it.
        defining_structure_ = lower_case(label);
        // A name used again starts from an empty structure, so old fields do not mix with new
        // ones.
        structures_[*defining_structure_] = Structure{};
        structure_address_ = address_;
        structure_place_ = place_;
        // Inside a structure the address counts from 0, so a field's address is its offset and the
        // address reached at the end is the size. RMB 2 followed by RMB 1 gives offsets 0 and 2
        // and size 3. The real address waits in structure_address_.
        address_ = 0;
        line_address_ = 0;
        return true;
    }
    if (which == Directive::org || which == Directive::reorg) {
        if (which == Directive::reorg && !before_org_) throw LineError{0, "REORG without an ORG before it"};
        // The target is taken before before_org_ is overwritten below; the other way round, REORG
        // would jump to where it already is.
        const uint32_t target =
            which == Directive::reorg ? *before_org_ : static_cast<uint32_t>(expression_at(text, pos).number);
        expect_end(text, pos);
        // REORG records the address it leaves as well, so two in a row switch back and forth.
        // After ORG $2000 at $1000 and 16 bytes, REORG returns to $1000 and remembers $2010, and
        // the next REORG goes there.
        before_org_ = address_;
        // Addresses have 16 bits, so a larger target wraps: $12000 becomes $2000 and -1 becomes
        // $FFFF.
        address_ = target & 0xFFFF;
        line_address_ = static_cast<int32_t>(address_);
    }
    // Comes after ORG has moved the address but before the operands below are read, so an error in
    // one of those operands does not undo the label.
    define_label(label);
    switch (which) {
    case Directive::fcb: store_data(text, pos, 1, false); break;
    case Directive::fdb: store_data(text, pos, 2, false); break;
    case Directive::fdbs: store_data(text, pos, 2, true); break;
    case Directive::fqb: store_data(text, pos, 4, false); break;
    case Directive::fcc: store_text(text, pos, PLAIN); break;
    case Directive::fcn: store_text(text, pos, ZERO_AFTER); break;
    case Directive::fcs: store_text(text, pos, BIT_7_SET); break;
    case Directive::rmb: {
        const std::size_t start = pos;
        const int32_t count = expression_at(text, pos).number;
        expect_end(text, pos);
        reserve(count, found->second.unit, start);
        break;
    }
    case Directive::zmb:
    case Directive::fill: {
        // ZMB keeps this zero as the byte to store; FILL replaces it with its first operand and
        // then reads the count after the comma.
        Value value{0, true, true};
        std::size_t start = pos;
        if (which == Directive::fill) {
            value = expression_at(text, pos, true);
            if (pos >= text.size() || text[pos] != ',') throw LineError{pos, "FILL needs a value and a count"};
            start = ++pos;
        }
        const int32_t count = known_expression(text, pos).number;
        expect_end(text, pos);
        // FILL has unit 0 in the table, which counts as 1 here. The product is formed in 64 bits
        // so that a huge count cannot wrap past the check: ZMQ 16384 gives 65536 bytes and is the
        // largest accepted, ZMQ 16385 is refused. Checking first also bounds the loop.
        const int64_t bytes = int64_t{count} * std::max(found->second.unit, 1);
        if (count < 0 || bytes > 65536)
            throw LineError{start, "the count " + std::to_string(count) + " is out of range"};
        for (int64_t k = 0; k < bytes; ++k) emit_value8(value, operand, false);
        break;
    }
    case Directive::align: {
        const std::size_t start = pos;
        const int32_t boundary = known_expression(text, pos).number;
        // The fill byte is optional and zero by default; just its low eight bits are stored.
        Value fill{0, true, true};
        if (pos < text.size() && text[pos] == ',') fill = expression_at(text, ++pos, true);
        expect_end(text, pos);
        // Must come before the loop, where a boundary of 0 would be a division by zero.
        if (boundary < 1 || boundary > 65536) throw LineError{start, "the alignment must be 1 to 65536"};
        // The line's bytes are not yet counted in address_, so the sum with line_bytes_ is the
        // next free address. At $1003, ALIGN 8 stores five bytes to reach $1008; at $1008 it
        // stores none.
        const uint32_t step = static_cast<uint32_t>(boundary);
        while ((address_ + line_bytes_.size()) % step != 0) emit_byte(static_cast<uint8_t>(fill.number));
        break;
    }
    case Directive::setdp:
        // The page is the low eight bits of the value, so SETDP $1234 selects $34.
        direct_page_ = static_cast<uint8_t>(known_expression(text, pos).number);
        expect_end(text, pos);
        break;
    case Directive::end:
        // Without an operand the start address stays as it was.
        if (!at_operand_end(text, pos)) {
            const Value start = expression_at(text, pos);
            expect_end(text, pos);
            result.start = static_cast<uint16_t>(start.number);
        }
        // Set after the operand has been read, so an END with a bad operand throws before it takes
        // effect.
        ended_ = true;
        break;
    case Directive::include: include_source(text, pos); break;
    case Directive::includebin: include_binary(text, pos); break;
    case Directive::pragma: set_pragmas(text, pos, "pragma"); break;
    case Directive::star_pragma: set_pragmas(text, pos, "*pragma"); break;
    case Directive::pragma_push: set_pragmas(text, pos, "*pragmapush"); break;
    case Directive::pragma_pop: set_pragmas(text, pos, "*pragmapop"); break;
    case Directive::end_structure: end_structure(0); break;
    case Directive::warning: warning(0, std::string(text.substr(pos))); break;
    // The operand's text itself becomes the error message. As an assembly with errors gives up its
    // bytes and start address, this also keeps a program from being produced.
    case Directive::error: throw LineError{0, std::string(text.substr(pos))};
    case Directive::date_text:
    case Directive::date_bytes: store_date(which == Directive::date_text); break;
    // ORG and REORG arrive here with their work done above, and the ignored names do no more than
    // define their label.
    default: break;
    }
    return true;
}

// The time assembly started: as asctime's text without its line end, or as
// six bytes, the year less 1900, the month (1-12), day, hour, minute, second.
void Pass::store_date(bool as_text) {
    std::tm local{};
    // The time comes from the state shared by the passes and not from the clock, so a later pass
    // stores the same bytes.
    localtime_r(&state_.started, &local);
    if (!as_text) {
        // Six values that fit a byte: the year 2026 is stored as 126, and tm_mon counts from 0,
        // hence the added 1.
        for (int part : {local.tm_year, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec})
            emit_byte(static_cast<uint8_t>(part));
        return;
    }
    char text[32];
    // %e pads a one-digit day with a blank as asctime does, which makes 24 characters in the C
    // locale. A text too long for the buffer would give length 0 and store nothing.
    const std::size_t length = std::strftime(text, sizeof text, "%a %b %e %H:%M:%S %Y", &local);
    for (std::size_t k = 0; k < length; ++k) emit_byte(static_cast<uint8_t>(text[k]));
}

// Turns the address reached since STRUCT into the structure's size, publishes it as a symbol and
// brings back the address saved at the start. The offset says where in the line an error is to
// point.
void Pass::end_structure(std::size_t offset) {
    if (!defining_structure_) throw LineError{offset, "ENDSTRUCT without STRUCT"};
    const std::string name = *defining_structure_;
    // The structure is closed before the symbol below is defined, so define does not find one
    // open; the name has to be copied first.
    defining_structure_.reset();
    structures_[name].size = static_cast<int32_t>(address_);
    // A brace is not a name character, so this symbol cannot clash with an ordinary label. The
    // expression reader looks it up in the same form.
    define("sizeof{" + name + "}", offset, Value{static_cast<int32_t>(address_), true, true}, false);
    address_ = structure_address_;
    line_address_ = static_cast<int32_t>(address_);
}

// A label with a structure's name as its operation: the label, each field
// as label.field, and the structure's size reserved.
void Pass::store_structure(std::string_view label, const Structure& structure) {
    define_label(label);
    // Without a label, or with "!", there is no name to put before the fields, and space is
    // reserved all the same. For a label p at $2000, a field y at offset 2 becomes p.y with the
    // value $2002.
    if (!label.empty() && label != "!")
        for (const auto& [field, offset] : structure.fields)
            define(std::string(label) + "." + field, 0, Value{line_address_ + offset, true, true}, false);
    reserve(structure.size, 1, 0);
}

// Values of size bytes, high byte first unless low_first.
void Pass::store_data(std::string_view text, std::size_t pos, int size, bool low_first) {
    for (;;) {
        const std::size_t start = pos;
        // The expression moves pos past itself; start keeps the offset of this item, so a message
        // can point at it and not at the whole list.
        const Value value = expression_at(text, pos, size == 1, size == 4);
        if (size == 1) {
            emit_value8(value, start, false);
        } else if (size == 2 && !low_first) {
            emit_value16(value, start);
        } else {
            // Each round shifts the wanted byte to the bottom. FQB $12345678 shifts by 24, 16, 8
            // and 0 and stores $12 first; FDBS $1234 shifts by 0 and then 8 and stores $34, $12.
            const auto bits = static_cast<uint32_t>(value.number);
            for (int k = 0; k < size; ++k) emit_byte(static_cast<uint8_t>(bits >> 8 * (low_first ? k : size - 1 - k)));
        }
        // A comma promises another value, so a list that ends in one fails when the next
        // expression is read.
        if (pos < text.size() && text[pos] == ',') {
            ++pos;
            continue;
        }
        expect_end(text, pos);
        return;
    }
}

void Pass::store_text(std::string_view text, std::size_t pos, int ending) {
    if (pos >= text.size()) throw LineError{pos, "a text expected"};
    const std::size_t start = pos;
    // Whatever character comes first is the delimiter. It is looked for between characters, so
    // with C escapes on, a backslash and a quote inside a quoted text are stored as a quote and do
    // not end it.
    const char delimiter = text[pos++];
    while (pos < text.size() && text[pos] != delimiter) emit_byte(read_text_char(text, pos, c_escapes()));
    if (pos >= text.size()) throw LineError{start, "the text has no closing " + std::string(1, delimiter)};
    ++pos;
    // Under PRAGMA m80ext bytes may follow the text.
    if (pragmas_.on(Pragma::m80_extensions) && pos < text.size() && text[pos] == ',')
        store_data(text, pos + 1, 1, false);
    else
        expect_end(text, pos);
    // The ending is applied last, so after m80ext bytes the zero follows them, and bit 7 marks the
    // last of them.
    if (ending == ZERO_AFTER) emit_byte(0);
    if (ending == BIT_7_SET) {
        // An empty text has no last byte to mark, and back() on an empty vector is undefined. FCS
        // "AB" stores $41, $C2.
        if (line_bytes_.empty()) throw LineError{start, "FCS needs at least one character"};
        line_bytes_.back() |= 0x80;
    }
}

// Quotes allow blanks in the name, and nothing but a proper end of operand may follow them. An
// unquoted name ends at the first blank, and what comes after it is not examined.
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

// Finds the file, reading it at most once per canonical path, or throws if no candidate can be
// read. The state's map owns the result, so the pointer outlives the pass, and equal pointers mean
// the same file, which include_source relies on.
const SourceFile* Pass::find_file(const std::string& path, std::size_t offset) {
    namespace fs = std::filesystem;
    std::vector<std::string> candidates;
    if (fs::path(path).is_absolute()) {
        candidates.push_back(path);
    } else {
        // The folder of the file being read comes first, then the include folders in their given
        // order; the first readable match wins.
        candidates.push_back(place_.file->folder + path);
        for (const std::string& folder : state_.options.include_folders) candidates.push_back(folder + "/" + path);
    }
    for (const std::string& candidate : candidates) {
        std::error_code fault;
        // A folder, pipe or device of that name is passed over, and the search goes on with the
        // next candidate.
        if (!fs::is_regular_file(candidate, fault)) continue;
        // The canonical path makes different spellings, such as sub/../a.asm and a.asm, share one
        // entry.
        const std::string key = fs::weakly_canonical(candidate, fault).string();
        if (auto cached = state_.files.find(key); cached != state_.files.end()) return cached->second.get();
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
    // A file that included itself, directly or through others, would otherwise recurse without
    // end. Including it again after it has been read through is allowed.
    for (const SourceFile* open : reading_)
        if (open == file) throw LineError{start, file->path + " is already being read"};
    start_nested_lines(text);
    // The place is put back after the nested file, since relative names are looked up from
    // place_.file's folder.
    const SourcePlace include = place_;
    read_file(*file);
    place_ = include;
}

void Pass::include_binary(std::string_view text, std::size_t pos) {
    const std::size_t start = pos;
    const SourceFile* file = find_file(quoted_path(text, pos), start);
    // 64 KiB is the whole 16-bit address space.
    if (file->text.size() > 65536) throw LineError{start, file->path + " is larger than 64 KiB"};
    // The contents count as bytes of this one line. Conversion to uint8_t keeps values from $80 up
    // intact where char is signed.
    line_bytes_.insert(line_bytes_.end(), file->text.begin(), file->text.end());
}

void Pass::set_pragmas(std::string_view text, std::size_t pos, std::string_view how) {
    for (;;) {
        const std::size_t start = pos;
        while (pos < text.size() && is_name_char(text[pos])) ++pos;
        if (pos == start) throw LineError{start, "a pragma name expected"};
        const std::string_view name = text.substr(start, pos - start);
        const bool known = how == "*pragmapush"  ? pragmas_.push(name)
                           : how == "*pragmapop" ? pragmas_.pop(name)
                                                 : pragmas_.set(name);
        if (!known && how == "pragma") throw LineError{start, unknown_pragma_text(name)};
        if (pos < text.size() && text[pos] == ',') {
            ++pos;
            continue;
        }
        // *PRAGMA and OPT end their list at a name they do not know.
        if (known || how == "pragma") expect_end(text, pos);
        return;
    }
}
