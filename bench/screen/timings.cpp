/*
 * Reduces repeated timings to their median and extremes by sorting.
 */
#include "timings.h"

#include <algorithm>

Timings summarise(std::vector<double> samples) {
    std::sort(samples.begin(), samples.end());
    size_t n = samples.size();
    // Four samples average indices 1 and 2.
    double median = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
    return {median, samples.front(), samples.back()};
}
