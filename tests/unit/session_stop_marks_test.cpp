// The session's stop marks, kept as breakpoints and watches come and go:
// a removed stop must leave no mark, and a stop still set must keep its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "cpu/memory_map.h"
#include "cpu/write_watch.h"
#include "session/breakpoint_map.h"
#include "session/watch_ranges.h"

namespace {

// One table row: all additions are made before the first removal, and the marks are looked at only
// after the last.
struct BreakpointCase {
    const char* name;
    std::vector<uint16_t> added;
    std::vector<uint16_t> removed;
    std::vector<uint16_t> marked;
    std::vector<uint16_t> unmarked;
};

// An address needs as many removals as it had additions before its mark goes, so 0x1000 added
// twice and removed once is still marked. Both ends of the address space are tried too.
const BreakpointCase breakpoint_cases[] = {
    {"added", {0x1000, 0xFFFF, 0x0000}, {}, {0x1000, 0xFFFF, 0x0000}, {0x0FFF, 0x1001}},
    {"removed", {0x1000, 0x2000}, {0x1000}, {0x2000}, {0x1000}},
    {"a duplicate stays after one is removed", {0x1000, 0x1000}, {0x1000}, {0x1000}, {}},
    {"both duplicates removed", {0x1000, 0x1000}, {0x1000, 0x1000}, {}, {0x1000}},
    {"added again after removal", {0x1000}, {0x1000}, {}, {0x1000}},
};

TEST(BreakpointMapTest, MarksExactlyTheBreakpointsStillSet) {
    for (const BreakpointCase& c : breakpoint_cases) {
        auto map = std::make_unique<BreakpointMap>();
        for (uint16_t address : c.added) map->add(address);
        for (uint16_t address : c.removed) map->remove(address);
        for (uint16_t address : c.marked) EXPECT_TRUE(map->contains(address)) << c.name << " " << address;
        for (uint16_t address : c.unmarked) EXPECT_FALSE(map->contains(address)) << c.name << " " << address;
    }
}

// Both ends belong to the range, and they may come in either order.
struct Range {
    uint16_t first, last;
};

struct WatchCase {
    const char* name;
    std::vector<Range> added;
    std::vector<uint16_t> removed;  // starts
    std::vector<uint16_t> marked;
    std::vector<uint16_t> unmarked;
};

// Removal goes by a range's lowest address and takes all ranges that start there. An address stays
// marked while another range covers it: with 2000-2010 and 2008-2020, removing the first clears
// 2000-2007 but leaves 2008-2010 to the second.
const WatchCase watch_cases[] = {
    {"one range", {{0x2000, 0x2003}}, {}, {0x2000, 0x2003}, {0x1FFF, 0x2004}},
    {"ends given backwards", {{0x2003, 0x2000}}, {}, {0x2000, 0x2003}, {0x1FFF, 0x2004}},
    {"removed", {{0x2000, 0x2003}}, {0x2000}, {}, {0x2000, 0x2003}},
    {"the first of two overlapping removed", {{0x2000, 0x2010}, {0x2008, 0x2020}}, {0x2000},
     {0x2008, 0x2010, 0x2020}, {0x2000, 0x2007}},
    {"the second of two overlapping removed", {{0x2000, 0x2010}, {0x2008, 0x2020}}, {0x2008},
     {0x2000, 0x2008, 0x2010}, {0x2011, 0x2020}},
    {"the same range twice, once removed by its start", {{0x2000, 0x2001}, {0x2000, 0x2001}}, {0x2000}, {},
     {0x2000, 0x2001}},
    {"every range starting there removed, others kept", {{0x2000, 0x2001}, {0x2000, 0x2005}, {0x2004, 0x2004}},
     {0x2000}, {0x2004}, {0x2000, 0x2005}},
    {"the top of memory", {{0xFFF0, 0xFFFF}}, {}, {0xFFF0, 0xFFFF}, {0xFFEF}},
};

TEST(WatchRangesTest, MarksExactlyTheAddressesOfTheRangesStillSet) {
    for (const WatchCase& c : watch_cases) {
        {
            // The marks lie in the global watched_writes, not in this object. The inner block
            // destroys it before the sweep below, which checks that its destructor took the
            // remaining marks away.
            WatchRanges watches;
            for (Range range : c.added) watches.add(range.first, range.last);
            // A result of zero would mean that no range started at this address.
            for (uint16_t first : c.removed) EXPECT_GT(watches.remove_starting_at(first), 0u) << c.name;
            for (uint16_t address : c.marked) EXPECT_TRUE(watched_writes.marked[address]) << c.name << " " << address;
            for (uint16_t address : c.unmarked)
                EXPECT_FALSE(watched_writes.marked[address]) << c.name << " " << address;
            EXPECT_EQ(write_limit, IO_PAGE) << c.name << ": watches act only while a run lasts";
        }
        // The counter is wider than an address, since a uint16_t would wrap from 0xFFFF to 0 and
        // never pass the end of the last case. The min and max serve the range given backwards.
        for (Range range : c.added)
            for (unsigned address = std::min(range.first, range.last); address <= std::max(range.first, range.last);
                 ++address)
                ASSERT_FALSE(watched_writes.marked[address]) << c.name << ": left marked once gone " << address;
    }
}

TEST(WatchRangesTest, RemovingAnUnwatchedStartChangesNothing) {
    WatchRanges watches;
    watches.add(0x2000, 0x2003);
    // 0x2001 is inside the range but is not its start, so nothing is removed.
    EXPECT_EQ(watches.remove_starting_at(0x2001), 0u);
    EXPECT_TRUE(watched_writes.marked[0x2001]);
}

TEST(WatchRangesTest, ARunLowersTheWriteLimitToTheLowestRangeAndPutsItBack) {
    WatchRanges watches;
    watches.add(0x3000, 0x3001);
    // The lower range is added second, so a limit taken from the first range alone would fail.
    watches.add(0x2400, 0x2401);
    {
        // The object needs a name: an unnamed temporary would be destroyed at the end of this
        // statement, and the limit put back before the check.
        const WatchesInForce in_force(watches);
        EXPECT_EQ(write_limit, 0x2400);
    }
    EXPECT_EQ(write_limit, IO_PAGE);
}

}  // namespace
