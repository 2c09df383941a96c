#pragma once
#include <cstddef>
#include <cstdint>
#include <map>

// The watched ranges of the one machine. Their addresses are marked in
// watched_writes as ranges are added and removed, each address counted by
// the ranges that hold it, so that removing one of two overlapping ranges
// leaves the other watched. The marks only act while a run has lowered the
// write limit to them (WatchesInForce).
class WatchRanges {
public:
    WatchRanges() = default;
    ~WatchRanges();
    WatchRanges(const WatchRanges&) = delete;
    WatchRanges& operator=(const WatchRanges&) = delete;

    // An inclusive range, its ends in either order.
    void add(uint16_t first, uint16_t last);
    // Removes every range that starts at the address; returns how many.
    std::size_t remove_starting_at(uint16_t first);
    bool empty() const { return ranges_.empty(); }
    // The lowest watched address; there must be a range.
    uint16_t lowest() const { return ranges_.begin()->first; }

private:
    void unmark(uint16_t first, uint16_t last);

    std::multimap<uint16_t, uint16_t> ranges_;  // first to last
};

// Puts the ranges in force for one run: the write limit goes down to the
// lowest watched address and earlier writes are forgotten; both are undone
// when the run ends.
class WatchesInForce {
public:
    explicit WatchesInForce(const WatchRanges& watches);
    ~WatchesInForce();
    WatchesInForce(const WatchesInForce&) = delete;
    WatchesInForce& operator=(const WatchesInForce&) = delete;
};
