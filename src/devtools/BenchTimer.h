#pragma once

#include <functional>

// Wall-clock time of a piece of work and the process's memory high-water mark.
namespace BenchTimer {

// Milliseconds the work took, to the microsecond.
double ms(const std::function<void()>& work);

// The peak resident size of this process so far, in MB, whatever resetPeak() set back.
double peakMemoryMb();

// Sets the high-water mark of the resident size back to the present size, so that
// peakSinceResetMb() tells the peak of one operation alone; false where the system cannot
// (the mark then keeps the process's peak).
bool resetPeak();
// The peak resident size since the last resetPeak() (the process's peak before any), in MB.
double peakSinceResetMb();

} // namespace BenchTimer
