#include "session/watch_ranges.h"

#include <algorithm>

#include "cpu/memory_map.h"
#include "cpu/write_watch.h"

namespace {

// How many ranges hold each address, across every WatchRanges: the marks
// they drive belong to the one machine.
uint16_t range_counts[65536];
std::size_t ranges_held = 0;

}  // namespace

WatchRanges::~WatchRanges() {
    for (auto [first, last] : ranges_) unmark(first, last);
}

void WatchRanges::add(uint16_t first, uint16_t last) {
    if (last < first) std::swap(first, last);
    ranges_.emplace(first, last);
    ++ranges_held;
    for (unsigned address = first; address <= last; ++address) ++range_counts[address];
    watch_writes(first, last);
    // watch_writes lowers the limit at once; here that waits for a run.
    restore_write_limit();
}

std::size_t WatchRanges::remove_starting_at(uint16_t first) {
    auto [begin, end] = ranges_.equal_range(first);
    std::size_t removed = 0;
    for (auto range = begin; range != end; ++range, ++removed) unmark(range->first, range->second);
    ranges_.erase(begin, end);
    return removed;
}

void WatchRanges::unmark(uint16_t first, uint16_t last) {
    for (unsigned address = first; address <= last; ++address)
        if (--range_counts[address] == 0) watched_writes.marked[address] = 0;
    if (--ranges_held == 0) unwatch_all_writes();
}

WatchesInForce::WatchesInForce(const WatchRanges& watches) {
    forget_watched_writes();
    if (!watches.empty()) set_write_limit(std::min<unsigned>(write_limit, watches.lowest()));
}

WatchesInForce::~WatchesInForce() {
    restore_write_limit();
    forget_watched_writes();
}
