/*
 * Charges each executed instruction to the routine whose call it runs in and keeps the calls under
 * way on a stack of frames. count_traced is the way in for instructions: it adds the cost, then
 * opens a frame after a call opcode or closes frames once S has risen past their level. Closing a
 * frame turns the growth of total_ since its entry into inclusive cost. That cost is complete only
 * after close_all.
 */
#include "session/profile_counter.h"

namespace {

constexpr uint32_t no_function = 0xFFFFFFFF;
// Each open call holds at least its return address on the stack, so more
// calls under way than this mean that the stack has wrapped around memory.
constexpr std::size_t deepest_calls = 0x8000;

// Function 2 at $C100 gives 0x2C100; placed_costs splits the key again at bit 16.
uint64_t placed_key(uint32_t function, uint16_t address) { return static_cast<uint64_t>(function) << 16 | address; }

}  // namespace

ProfileCounter::ProfileCounter()
    : slots_(0x10000, Slot{script_function, {}}), site_edges_(0x10000), function_of_entry_(0x10000, no_function) {
    // Index 0 is taken here for the script, so function_at numbers routines from 1, even one
    // entered at address 0.
    functions_.push_back({});
}

// The function of each instruction stays in a register but across a call
// or a return, which may change it.
void ProfileCounter::count_traced(const Traced* trace, std::size_t n) {
    Slot* const slots = slots_.data();
    uint32_t current = current_;
    for (const Traced *traced = trace, *const end = trace + n; traced != end; ++traced) {
        // Reads one past the n counted, so the trace must hold n + 1 entries.
        const Traced& next = traced[1];
        const auto cycles = static_cast<uint32_t>(int32_t{next.cycles_before});
        total_.add(1, cycles);
        Slot& slot = slots[traced->at];
        if (slot.function == current) [[likely]]
            slot.cost.add(1, cycles);
        else
            count_elsewhere(slot, traced->at, cycles);
        // The call instruction is already charged to the caller; only what follows belongs to the
        // callee.
        if (routine_entries[traced->opcode]) [[unlikely]] {
            enter(next.at, traced->at, 0, next.s_before);
            current = current_;
        } else if (in_call_ && static_cast<int16_t>(next.s_before - level_) > 0) [[unlikely]] {
            leave_to(next.s_before);
            current = current_;
        }
    }
}

// The first function to execute at an address owns its slot for good; others running the same code
// go to the map.
void ProfileCounter::count_elsewhere(Slot& slot, uint16_t at, uint32_t cycles) {
    if (slot.cost.instructions == 0) {
        slot.function = current_;
        slot.cost.add(1, cycles);
        return;
    }
    elsewhere_[placed_key(current_, at)].add(1, cycles);
}

uint32_t ProfileCounter::function_at(uint16_t entry) {
    uint32_t& index = function_of_entry_[entry];
    if (index == no_function) {
        index = static_cast<uint32_t>(functions_.size());
        ProfileFunction function;
        function.entry = entry;
        functions_.push_back(function);
    }
    return index;
}

uint32_t ProfileCounter::edge_of(uint32_t callee, uint16_t site, uint32_t script_line) {
    // Caller from bit 47, callee from bit 30, place below. Indexes reach at most 0x10000, which
    // fits their 17 bits, and script lines start above every 16-bit site.
    const uint64_t key = static_cast<uint64_t>(current_) << 47 | static_cast<uint64_t>(callee) << 30 |
                         (script_line ? 0x10000 + script_line : site);
    auto [place, added] = edge_index_.try_emplace(key, static_cast<uint32_t>(edges_.size()));
    if (added) {
        ProfileEdge edge;
        edge.caller = current_;
        edge.callee = callee;
        edge.site = site;
        edge.script_line = script_line;
        edges_.push_back(edge);
    }
    return place->second;
}

void ProfileCounter::enter(uint16_t routine, uint16_t site, uint32_t script_line, uint16_t s) {
    if (frames_.size() >= deepest_calls) return;
    // A call instruction mostly calls the same routine from the same caller each time.
    SiteEdge& last = site_edges_[site];
    uint32_t callee;
    uint32_t edge;
    // Script calls all pass site 0, so they must neither use nor replace the entry of address 0.
    if (!script_line && last.caller == current_ && last.routine == routine) {
        callee = last.callee;
        edge = last.edge;
    } else {
        callee = function_at(routine);
        edge = edge_of(callee, site, script_line);
        if (!script_line) last = {current_, routine, callee, edge};
    }
    ++functions_[callee].calls;
    ++functions_[callee].open;
    ++edges_[edge].calls;
    frames_.push_back({.function = callee, .edge = edge, .level = s, .at_entry = total_});
    current_ = callee;
    level_ = s;
    in_call_ = true;
}

void ProfileCounter::leave() {
    const Frame frame = frames_.back();
    frames_.pop_back();
    const ProfileCost spent{total_.instructions - frame.at_entry.instructions, total_.cycles - frame.at_entry.cycles};
    edges_[frame.edge].inclusive.add(spent.instructions, spent.cycles);
    ProfileFunction& function = functions_[frame.function];
    // With recursion only the outermost return adds: at two open calls the inner leaves open at 1,
    // and the outer's span already contains it.
    if (--function.open == 0) function.inclusive.add(spent.instructions, spent.cycles);
    in_call_ = !frames_.empty();
    current_ = in_call_ ? frames_.back().function : script_function;
    level_ = in_call_ ? frames_.back().level : 0;
}

// One instruction may close several frames: with levels $7FFE and $7FF0, S at $7FF8 closes the
// inner, $8000 both. The signed difference keeps this right when S wraps past $FFFF.
void ProfileCounter::leave_to(uint16_t s) {
    while (in_call_ && static_cast<int16_t>(s - level_) > 0) leave();
}

void ProfileCounter::close_all() {
    while (!frames_.empty()) leave();
    // No frame is ever opened for the script, so it gets the whole total.
    functions_[script_function].inclusive = total_;
}

std::vector<ProfileCounter::PlacedCost> ProfileCounter::placed_costs() const {
    std::vector<PlacedCost> costs;
    for (std::size_t address = 0; address < slots_.size(); ++address)
        if (slots_[address].cost.instructions)
            costs.push_back({slots_[address].function, static_cast<uint16_t>(address), slots_[address].cost});
    for (const auto& [key, cost] : elsewhere_)
        costs.push_back({static_cast<uint32_t>(key >> 16), static_cast<uint16_t>(key & 0xFFFF), cost});
    return costs;
}
