#include "Misc/RandomUtils.h"

#include <cmath>

namespace {

// Float order in which a NaN is below every number and equal to another NaN.
int Compare(float a, float b) {
    const bool aNaN = std::isnan(a), bNaN = std::isnan(b);
    if (aNaN || bNaN) return aNaN == bNaN ? 0 : (aNaN ? -1 : 1);
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace

int RandomUtils::BinarySearch(const float* array, int length, float value) {
    int lo = 0;
    int hi = length - 1;
    while (lo <= hi) {
        const int mid = lo + (hi - lo) / 2;
        const int c = Compare(array[mid], value);
        if (c == 0) return mid;
        if (c < 0)
            lo = mid + 1;
        else
            hi = mid - 1;
    }
    return ~lo;
}
