/*
 * Turns the TOML text of a machine file into a MachineDescription, or throws MachineFileError at
 * the first thing wrong. find_machine picks a built-in text or reads a file, parse_machine_text
 * parses the TOML, and a Reader made for that one text walks the tables. The Reader's helpers
 * check types and ranges, while claim collects the address ranges taken so far and refuses a
 * clash. The source string travels along because it names the file in errors, supplies the default
 * machine name and gives the folder for loads.
 */
#include <toml++/toml.h>

#include <cstdio>
#include <filesystem>

#include "formats/input_file.h"
#include "formats/named_files.h"
#include "machines/machine_description.h"

namespace {

// Pads to four digits, so 0xA0 reads $00A0.
std::string hex_address(int64_t value) {
    char text[16];
    std::snprintf(text, sizeof text, "$%04llX", static_cast<unsigned long long>(value));
    return text;
}

// Reads one machine file's tables, each failure naming the file, the line
// and the key's full name.
class Reader {
public:
    explicit Reader(std::string source) : source_(std::move(source)) {}

    MachineDescription read(const toml::table& root) {
        MachineDescription m;
        only_keys(root, "", {"name", "clock_hz", "vector_shadow", "ram", "rom", "io_page", "acia", "timer", "load"});
        // Without a name key the file's stem serves: machines/board.toml gives "board". The name
        // is more than a label, since is_specified() tests it.
        m.name = string_or(root, "", "name", std::filesystem::path(source_).stem().string());
        // Read before the timer, which needs it to turn a rate into a period. The upper limit
        // keeps the cast to 32 bits exact.
        m.clock_hz = static_cast<uint32_t>(integer(root, "", "clock_hz", 1, 100'000'000));
        m.vector_shadow = boolean_or(root, "", "vector_shadow", false);
        // RAM and ROM claim their ranges before the page, the shadow and the devices, so when one
        // of those clashes with memory the error falls on it and names the memory as the other
        // party.
        m.ram = ranges(root, "ram");
        m.rom = ranges(root, "rom");
        if (const toml::table* page = table(root, "io_page")) {
            only_keys(*page, "io_page.", {"base"});
            m.io_page = address(*page, "io_page.", "base");
            if (*m.io_page != 0xFF00) fail(*page->get("base"), "io_page.base", "the page's registers lie at $FF00 only");
            // The page takes 16 addresses, $FF00-$FF0F. Over::ram lets them lie on a [[ram]]
            // range, but a [[rom]] range there is still refused.
            claim(*page, "io_page.base", *m.io_page, *m.io_page + 0x0F, Over::ram);
        }
        if (m.vector_shadow) claim(root, "vector_shadow", 0xFFF0, 0xFFFF, Over::ram);
        if (const toml::table* acia = table(root, "acia")) m.acia = acia_place(*acia);
        if (const toml::table* timer = table(root, "timer")) m.timer = timer_place(*timer, m.clock_hz);
        m.loads = loads(root);
        return m;
    }

private:
    [[noreturn]] void fail(const toml::node& node, const std::string& key, const std::string& what) const {
        const auto line = node.source().begin.line;
        throw MachineFileError(source_ + ":" + std::to_string(line ? line : 1) + ": " + key + ": " + what);
    }

    void only_keys(const toml::table& table, const std::string& prefix, std::initializer_list<const char*> known) {
        // Refusing unknown keys catches a misspelt optional key, which would otherwise quietly
        // leave its default in force. A new key must therefore be added to the list at the call as
        // well as read.
        for (auto&& [key, node] : table) {
            bool found = false;
            for (const char* name : known) found = found || key.str() == name;
            if (!found) fail(node, prefix + std::string(key.str()), "unknown key");
        }
    }

    const toml::node& required(const toml::table& table, const std::string& prefix, const char* key) {
        const toml::node* node = table.get(key);
        // A missing key has no node of its own, so the error points at the table that should hold
        // it.
        if (!node) fail(table, prefix + key, "missing");
        return *node;
    }

    int64_t integer(const toml::table& table, const std::string& prefix, const char* key, int64_t low, int64_t high) {
        const toml::node& node = required(table, prefix, key);
        return integer_of(node, prefix + key, low, high);
    }

    int64_t integer_of(const toml::node& node, const std::string& key, int64_t low, int64_t high) {
        // value_exact does not convert between types, so 1.0 or "1" is refused where an integer is
        // due.
        const std::optional<int64_t> value = node.value_exact<int64_t>();
        if (!value) fail(node, key, "not an integer");
        if (*value < low || *value > high)
            fail(node, key, std::to_string(*value) + " is not from " + std::to_string(low) + " to " + std::to_string(high));
        return *value;
    }

    uint16_t address(const toml::table& table, const std::string& prefix, const char* key) {
        const toml::node& node = required(table, prefix, key);
        const std::optional<int64_t> value = node.value_exact<int64_t>();
        if (!value) fail(node, prefix + key, "not an integer");
        if (*value < 0 || *value > 0xFFFF) fail(node, prefix + key, std::to_string(*value) + " is not an address from $0000 to $FFFF");
        return static_cast<uint16_t>(*value);
    }

    // The fallback applies only when the key is absent; a key that is present with an empty string
    // or another type is an error.
    std::string string_or(const toml::table& table, const std::string& prefix, const char* key, std::string fallback) {
        const toml::node* node = table.get(key);
        if (!node) return fallback;
        const std::optional<std::string> value = node->value_exact<std::string>();
        if (!value || value->empty()) fail(*node, prefix + key, "not a non-empty string");
        return *value;
    }

    bool boolean_or(const toml::table& table, const std::string& prefix, const char* key, bool fallback) {
        const toml::node* node = table.get(key);
        if (!node) return fallback;
        const std::optional<bool> value = node->value_exact<bool>();
        if (!value) fail(*node, prefix + key, "not true or false");
        return *value;
    }

    const toml::table* table(const toml::table& root, const char* key) {
        const toml::node* node = root.get(key);
        if (!node) return nullptr;
        if (!node->is_table()) fail(*node, key, "not a table ([" + std::string(key) + "])");
        return node->as_table();
    }

    // The tables of an array of tables such as [[ram]], each with its index.
    template <class Each>
    void each_table(const toml::table& root, const char* key, Each each) {
        const toml::node* node = root.get(key);
        if (!node) return;
        const toml::array* array = node->as_array();
        // This test also guarantees that as_table() below is not null for each element. The index
        // goes into the prefix, so a fault in the second RAM range is reported as ram[1].first.
        if (!array || !array->is_array_of_tables()) fail(*node, key, "not an array of tables ([[" + std::string(key) + "]])");
        for (std::size_t i = 0; i < array->size(); ++i)
            each(*array->get(i)->as_table(), std::string(key) + "[" + std::to_string(i) + "].");
    }

    std::vector<AddressRange> ranges(const toml::table& root, const char* key) {
        std::vector<AddressRange> found;
        each_table(root, key, [&](const toml::table& range, const std::string& prefix) {
            only_keys(range, prefix, {"first", "last"});
            const uint16_t first = address(range, prefix, "first");
            const uint16_t last = address(range, prefix, "last");
            if (last < first) fail(*range.get("last"), prefix + "last", hex_address(last) + " lies below first " + hex_address(first));
            // Claimed inside the loop, so two ranges of the same key are checked against each
            // other too. RAM is marked is_ram, the only kind that the page and the shadow may
            // cover.
            claim(range, prefix + "first", first, last, std::string(key) == "ram" ? Over::is_ram : Over::none);
            found.push_back({first, last});
        });
        return found;
    }

    Line line(const toml::table& table, const std::string& prefix, Line fallback) {
        const toml::node* node = table.get("line");
        if (!node) return fallback;
        const std::optional<std::string> name = node->value_exact<std::string>();
        // An empty optional equals none of these names, so a value that is not a string falls
        // through to the same error as an unknown name.
        if (name == "irq") return Line::irq;
        if (name == "firq") return Line::firq;
        if (name == "nmi") return Line::nmi;
        fail(*node, prefix + "line", "not \"irq\", \"firq\" or \"nmi\"");
    }

    AciaPlace acia_place(const toml::table& acia) {
        only_keys(acia, "acia.", {"address", "size", "line"});
        // Size 2, one address for each register, holds unless the size key replaces it.
        AciaPlace place{address(acia, "acia.", "address"), 2, line(acia, "acia.", Line::irq)};
        if (const toml::node* size = acia.get("size")) {
            place.size = static_cast<uint32_t>(integer_of(*size, "acia.size", 2, 0x10000));
            // A power of two shares no bit with the number below it: 0x2000 & 0x1FFF is 0, while
            // 0x3000 & 0x2FFF leaves 0x2000.
            if ((place.size & (place.size - 1)) != 0) fail(*size, "acia.size", "not a power of two");
            if (place.address % place.size != 0)
                fail(*size, "acia.size", "the mirror does not start at acia.address " + hex_address(place.address));
        }
        // The sum is 32 bits wide, so it does not wrap: the default size at $FFFF gives $10000 and
        // is refused. This must precede claim, which takes its bounds as given.
        if (place.address + place.size - 1 > 0xFFFF) fail(acia, "acia.size", "runs past $FFFF");
        claim(acia, "acia.address", place.address, place.address + place.size - 1);
        return place;
    }

    TimerPlace timer_place(const toml::table& timer, uint32_t clock_hz) {
        only_keys(timer, "timer.", {"address", "line", "period_cycles", "rate_hz"});
        TimerPlace place{address(timer, "timer.", "address"), line(timer, "timer.", Line::irq), 0};
        const toml::node* period = timer.get("period_cycles");
        const toml::node* rate = timer.get("rate_hz");
        // Equal null tests mean that both keys are present or both absent; exactly one must be
        // given.
        if ((period == nullptr) == (rate == nullptr)) fail(timer, "timer.period_cycles", "give it or timer.rate_hz, not both");
        if (period) place.period_cycles = static_cast<uint32_t>(integer_of(*period, "timer.period_cycles", 1, 0xFFFFFFFF));
        if (rate) {
            // Capping the rate at the clock keeps the period at one cycle or more.
            const int64_t hz = integer_of(*rate, "timer.rate_hz", 1, clock_hz);
            // Adding half the divisor rounds to the nearest cycle: 60 Hz at 1,000,000 Hz gives
            // 1,000,030 / 60 = 16,667, where plain division would give 16,666.
            place.period_cycles = static_cast<uint32_t>((clock_hz + hz / 2) / hz);
        }
        claim(timer, "timer.address", place.address, place.address);
        return place;
    }

    std::vector<ImageLoad> loads(const toml::table& root) {
        std::vector<ImageLoad> found;
        const std::filesystem::path folder = std::filesystem::path(source_).parent_path();
        each_table(root, "load", [&](const toml::table& load, const std::string& prefix) {
            only_keys(load, prefix, {"file", "address"});
            const toml::node& file = required(load, prefix, "file");
            const std::optional<std::string> name = file.value_exact<std::string>();
            if (!name || name->empty()) fail(file, prefix + "file", "not a non-empty string");
            // With source machines/board.toml, the file rom.s19 becomes machines/rom.s19. An
            // absolute path replaces the folder, and a source without a folder leaves the name as
            // it is.
            ImageLoad image{(folder / *name).string(), std::nullopt};
            if (load.get("address")) image.address = address(load, prefix, "address");
            found.push_back(image);
        });
        return found;
    }

    // Two regions or devices may not share an address, except that the I/O
    // page and the vector shadow lie over RAM, as on the specified machine.
    enum class Over { none, is_ram, ram };
    void claim(const toml::node& node, const std::string& key, unsigned first, unsigned last, Over over = Over::none) {
        for (const Claim& c : claims_) {
            // Tested both ways round, so the exception does not depend on which side was claimed
            // first. Two RAM ranges are no overlay and still clash.
            const bool overlay = (over == Over::ram && c.over == Over::is_ram) || (over == Over::is_ram && c.over == Over::ram);
            // Both ends are inclusive, so ranges that share a single address overlap, while
            // $0000-$7FFF and $8000-$FFFF do not.
            if (first <= c.last && c.first <= last && !overlay)
                fail(node, key, hex_address(first) + "-" + hex_address(last) + " overlaps " + c.key);
        }
        claims_.push_back({first, last, key, over});
    }

    struct Claim {
        unsigned first, last;
        std::string key;
        Over over;
    };
    std::string source_;
    std::vector<Claim> claims_;
};

}  // namespace

MachineDescription parse_machine_text(const std::string& text, const std::string& source) {
    toml::table root;
    try {
        root = toml::parse(text, source);
    } catch (const toml::parse_error& error) {
        // Rethrown as MachineFileError so that callers meet one type for bad syntax and bad
        // content alike; this form has no key, as none has been read yet.
        throw MachineFileError(source + ":" + std::to_string(error.source().begin.line) + ": " +
                               std::string(error.description()));
    }
    return Reader(source).read(root);
}

MachineDescription find_machine(const std::string& name_or_file) {
    // Built-in names are tried before the disk, so a file called sbc in the current folder is
    // reached as ./sbc.
    if (name_or_file == "specified") return parse_machine_text(specified_machine_text, "specified");
    if (name_or_file == "sbc") return parse_machine_text(sbc_machine_text, "sbc");
    // A pipe or a device is refused at once rather than read until it ends.
    InputFile file;
    if (!file.open(name_or_file.c_str())) {
        std::error_code fault;
        // The error_code overload does not throw; if the check itself fails, it returns false and
        // the broader message below is used.
        if (std::filesystem::exists(name_or_file, fault))
            throw MachineFileError(name_or_file + ": " + open_failure_of(name_or_file).value_or("cannot be opened"));
        throw MachineFileError(name_or_file + ": not a built-in machine (specified, sbc) nor a file that can be read");
    }
    std::string text;
    if (!file.read_all(text)) throw MachineFileError(name_or_file + ": cannot be read");
    return parse_machine_text(text, name_or_file);
}
