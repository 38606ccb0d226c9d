#pragma once

#include <functional>

// Wall-clock time of a piece of work and the process's memory high-water mark.
namespace BenchTimer {

// Milliseconds the work took, to the microsecond.
double ms(const std::function<void()>& work);

// The peak resident size of this process so far, in MB (getrusage's ru_maxrss).
double peakMemoryMb();

} // namespace BenchTimer
