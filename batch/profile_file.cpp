/*
 * Formats the costs gathered by a ProfileCounter, either as a callgrind file or as a table for
 * reading. callgrind_text sorts costs and call edges by function and then walks both lists once
 * alongside the function indexes, while Places supplies the file and line of each address and
 * FunctionText keeps track of the file that is current in the text. profile_table sums the same
 * placed costs per function and orders the rows by their own cycles.
 */
#include "batch/profile_file.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace {

// The script's index is tested first because it has no entry address to show. Other functions go
// by their label, or by an address such as $1F00 when none is known.
std::string function_name(const ProfileCounter& counter, const ProfileNames& names, uint32_t function) {
    if (function == ProfileCounter::script_function) return "(script)";
    const uint16_t entry = counter.functions()[function].entry;
    if (const std::string* label = names.symbols.name_at(entry)) return *label;
    char text[8];
    std::snprintf(text, sizeof text, "$%04X", entry);
    return text;
}

// The file and line behind addresses, "???" where nothing loaded says.
class Places {
public:
    // The table is built once here, so each lookup is a plain index. The names are held by
    // reference and must outlive this object.
    explicit Places(const ProfileNames& names) : names_(names), places_(names.code.places()) {}

    // The source file, which an image has none of.
    std::string file_of(uint16_t address) const {
        const CodePlace& place = places_[address];
        if (place.file != CodePlace::none) return names_.code.files[static_cast<std::size_t>(place.file)];
        return "???";
    }
    // The image file loaded without a source; nothing for code from a source,
    // which the file names.
    std::string object_of(uint16_t address) const {
        const CodePlace& place = places_[address];
        if (place.image != CodePlace::none) return names_.code.images[static_cast<std::size_t>(place.image)].file;
        return "";
    }
    // Gives 0 for an address without a source line, including one from an image.
    unsigned line_of(uint16_t address) const { return places_[address].line; }

private:
    const ProfileNames& names_;
    std::vector<CodePlace> places_;
};

// Instructions before cycles, the order that the events line in the header declares. The newline
// ends the cost line, so nothing can follow it there.
std::string cost_text(const ProfileCost& cost) {
    return std::to_string(cost.instructions) + ' ' + std::to_string(cost.cycles) + '\n';
}

// The two columns that the positions header announces, such as "0x1000 12", without a space at the
// end.
std::string position(uint16_t address, unsigned line) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%04X ", address);
    return text + std::to_string(line);
}

// Writes the body of one function, switching the file of its cost lines with
// fi= where they lie in another.
class FunctionText {
public:
    // Writes the object and file lines at once, so it must be constructed before the fn= line is
    // added. The parameter is copied into file_ before it is moved into home_, which holds because
    // members are initialized in the order they are declared.
    FunctionText(std::string& text, const std::string& object, std::string file)
        : text_(text), file_(file), home_(std::move(file)) {
        text_ += "ob=" + object + "\nfl=" + file_ + '\n';
    }
    // A file line stays in force until the next one, so one is written just on a change: fi= for
    // another file, fe= on coming back to the function's own.
    void in_file(const std::string& file) {
        if (file == file_) return;
        file_ = file;
        text_ += (file == home_ ? "fe=" : "fi=") + file + '\n';
    }

private:
    std::string& text_;
    std::string file_;
    std::string home_;
};

// Each function's cost by itself, by its index.
std::vector<ProfileCost> exclusive_costs(const ProfileCounter& counter) {
    // Sized by the functions, so one without a placed cost keeps its initial entry and can still
    // be indexed.
    std::vector<ProfileCost> costs(counter.functions().size());
    for (const ProfileCounter::PlacedCost& at : counter.placed_costs())
        costs[at.function].add(at.cost.instructions, at.cost.cycles);
    return costs;
}

}  // namespace

std::string callgrind_text(const ProfileCounter& counter, const ProfileNames& names) {
    const Places places(names);
    std::vector<ProfileCounter::PlacedCost> placed = counter.placed_costs();
    // Grouping by function is what lets the loop below use a single iterator that moves forward; a
    // cost out of order would be left behind.
    std::sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
        return a.function != b.function ? a.function < b.function : a.address < b.address;
    });
    std::string text = "# callgrind format\nversion: 1\ncreator: morva\ncmd: " + names.script +
                       "\npositions: instr line\nevent: Instr : 6809 instructions\nevent: Cycles : 6809 cycles\n"
                       "events: Instr Cycles\nsummary: " + cost_text(counter.total()) + '\n';
    std::vector<const ProfileEdge*> edges;
    for (const ProfileEdge& edge : counter.edges()) edges.push_back(&edge);
    // Grouped by caller for the same reason. The stable sort keeps the counter's order among the
    // calls of one caller.
    std::stable_sort(edges.begin(), edges.end(), [](auto a, auto b) { return a->caller < b->caller; });
    auto at = placed.begin();
    auto call = edges.begin();
    for (uint32_t function = 0; function < counter.functions().size(); ++function) {
        const uint16_t entry = counter.functions()[function].entry;
        const bool script = function == ProfileCounter::script_function;
        // The script has no image, and its file is the script itself, so its entry is not looked
        // up.
        FunctionText body(text, script ? "" : places.object_of(entry),
                          script ? names.script : places.file_of(entry));
        text += "fn=" + function_name(counter, names, function) + '\n';
        for (; at != placed.end() && at->function == function; ++at) {
            body.in_file(places.file_of(at->address));
            text += position(at->address, places.line_of(at->address)) + ' ' + cost_text(at->cost);
        }
        for (; call != edges.end() && (*call)->caller == function; ++call) {
            const ProfileEdge& edge = **call;
            const uint16_t callee = counter.functions()[edge.callee].entry;
            // A call command's line gets a cost line of its own, of nothing, so
            // that the script has lines to annotate.
            if (edge.script_line) {
                body.in_file(names.script);
                text += position(0, edge.script_line) + " 0 0\n";
            } else {
                // The call's cost line belongs to the file of the call site, which may differ from
                // that of the cost line before it.
                body.in_file(places.file_of(edge.site));
            }
            // The calls= line gives the count and the callee's position. The line after it holds
            // the caller's position and the inclusive cost of those calls, so nothing may come
            // between them: "calls=3 0x2000 40", then "0x1005 12 30 90" for 30 instructions and 90
            // cycles.
            text += "cob=" + places.object_of(callee) + "\ncfi=" + places.file_of(callee) +
                    "\ncfn=" + function_name(counter, names, edge.callee) + "\ncalls=" + std::to_string(edge.calls) +
                    ' ' + position(callee, places.line_of(callee)) + '\n';
            text += edge.script_line ? position(0, edge.script_line) : position(edge.site, places.line_of(edge.site));
            text += ' ' + cost_text(edge.inclusive);
        }
        text += '\n';
    }
    text += "totals: " + cost_text(counter.total());
    return text;
}

std::string profile_table(const ProfileCounter& counter, const ProfileNames& names) {
    struct Row {
        std::string name;
        uint64_t calls;
        ProfileCost self;
        ProfileCost inclusive;
    };
    const std::vector<ProfileCost> exclusive = exclusive_costs(counter);
    std::vector<Row> rows;
    for (uint32_t function = 0; function < counter.functions().size(); ++function) {
        const ProfileFunction& counted = counter.functions()[function];
        Row row{function_name(counter, names, function), counted.calls, exclusive[function], counted.inclusive};
        // Functions that have no instructions even with their callees are left out.
        if (row.inclusive.instructions) rows.push_back(std::move(row));
    }
    // Largest own cycle count first; ties stay in function index order.
    std::stable_sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) { return a.self.cycles > b.self.cycles; });
    // A label longer than its column pushes the figures right, as in the listings.
    constexpr std::size_t name_width = 18;
    std::string text = "function              calls  instructions  with callees        cycles  with callees\n";
    for (const Row& row : rows) {
        char figures[96];
        std::snprintf(figures, sizeof figures, " %8llu %13llu %13llu %13llu %13llu\n",
                      static_cast<unsigned long long>(row.calls), static_cast<unsigned long long>(row.self.instructions),
                      static_cast<unsigned long long>(row.inclusive.instructions),
                      static_cast<unsigned long long>(row.self.cycles),
                      static_cast<unsigned long long>(row.inclusive.cycles));
        // The min keeps the unsigned subtraction from wrapping: a name of 20 characters gets 18 -
        // 18 = 0 blanks, one of 5 gets 13.
        text += row.name + std::string(name_width - std::min(name_width, row.name.size()), ' ') + figures;
    }
    return text;
}
