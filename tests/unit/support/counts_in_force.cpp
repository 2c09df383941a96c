/*
 * Points the global counters at storage this object owns, so that whatever runs while it lives is
 * counted there, then turns the counts into text that two runs can compare. Build it, run, call
 * text, then let it go.
 */
#include "support/counts_in_force.h"

#include <algorithm>
#include <cstdio>
#include <tuple>

#include "session/coverage_counts.h"

CountsInForce::CountsInForce(bool coverage, bool profile) {
    if (coverage) {
        // One counter for each 16-bit address; the vector is not resized later, so the pointer
        // taken below stays valid.
        coverage_.assign(0x10000, 0);
        coverage_counts = coverage_.data();
    }
    if (profile) {
        profile_ = std::make_unique<ProfileCounter>();
        profile_counter = profile_.get();
    }
}

CountsInForce::~CountsInForce() {
    // This body runs before the members are destroyed, so neither global is left pointing at freed
    // counters.
    coverage_counts = nullptr;
    profile_counter = nullptr;
}

namespace {

std::string cost_text(const ProfileCost& cost) {
    return std::to_string(cost.instructions) + "/" + std::to_string(cost.cycles);
}

}  // namespace

std::string CountsInForce::text() {
    std::string text;
    // Without coverage the vector is empty and this loop adds nothing.
    for (std::size_t address = 0; address < coverage_.size(); ++address)
        if (coverage_[address]) {
            char line[48];
            std::snprintf(line, sizeof line, "covered %04zX %llu\n", address,
                          static_cast<unsigned long long>(coverage_[address]));
            text += line;
        }
    if (!profile_) return text;
    profile_->close_all();
    text += "total " + cost_text(profile_->total()) + "\n";
    for (const ProfileFunction& f : profile_->functions())
        text += "function " + std::to_string(f.entry) + " calls " + std::to_string(f.calls) + " " +
                cost_text(f.inclusive) + "\n";
    for (const ProfileEdge& e : profile_->edges())
        text += "edge " + std::to_string(e.caller) + ">" + std::to_string(e.callee) + " at " + std::to_string(e.site) +
                " calls " + std::to_string(e.calls) + " " + cost_text(e.inclusive) + "\n";
    std::vector<ProfileCounter::PlacedCost> placed = profile_->placed_costs();
    // Sorted by function, then address, so that equal costs give equal text whatever order they
    // are handed over in.
    std::sort(placed.begin(), placed.end(), [](const auto& l, const auto& r) {
        return std::tie(l.function, l.address) < std::tie(r.function, r.address);
    });
    for (const auto& p : placed)
        text += "placed " + std::to_string(p.function) + " " + std::to_string(p.address) + " " + cost_text(p.cost) + "\n";
    return text;
}
