// What every benchmark program shares: a clock, the median, and the one row
// format that tools/bench.sh reads (figure, value, unit, reference, the
// reference's value and the ratio between the two, tab-separated).
#pragma once
#include <windows.h>
#include <stdio.h>
#include <algorithm>
#include <vector>

inline double BenchSeconds()
{
    static LARGE_INTEGER frequency;
    if (!frequency.QuadPart)
        QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return (double)now.QuadPart / (double)frequency.QuadPart;
}

inline double BenchMedian(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

inline void BenchRow(const char* figure, double value, const char* unit, const char* reference, double referenceValue)
{
    printf("%s\t%.3f\t%s\t%s\t%.3f\t%.3f\n", figure, value, unit, reference, referenceValue,
           referenceValue > 0 ? value / referenceValue : 0.0);
}
