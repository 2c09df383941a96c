#include "cpu/write_watch.h"

#include <algorithm>
#include <cstring>

#include "cpu/memory_map.h"

WatchedWrites watched_writes;

namespace {

// The span that holds every mark, so that unwatching clears no more than it must.
unsigned marked_first = 0x10000;
unsigned marked_last = 0;

}  // namespace

void watch_writes(uint16_t first, uint16_t last) {
    std::memset(watched_writes.marked + first, 1, last - first + 1u);
    marked_first = std::min<unsigned>(marked_first, first);
    marked_last = std::max<unsigned>(marked_last, last);
    set_write_limit(std::min<unsigned>(write_limit, marked_first));
}

void unwatch_all_writes() {
    if (marked_first <= marked_last) std::memset(watched_writes.marked + marked_first, 0, marked_last - marked_first + 1);
    marked_first = 0x10000;
    marked_last = 0;
    restore_write_limit();
}

void forget_watched_writes() {
    watched_writes.seen = false;
    watched_writes.lowest = 0;
}
