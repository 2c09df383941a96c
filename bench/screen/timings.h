#pragma once
#include <vector>

// The spread of one figure over repetitions.
struct Timings {
    double median = 0;
    double min = 0;
    double max = 0;
};

// Over at least one sample; the median of an even count is the mean of the
// middle two.
Timings summarise(std::vector<double> samples);
