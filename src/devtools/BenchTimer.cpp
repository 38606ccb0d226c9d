#include "devtools/BenchTimer.h"

#include <QElapsedTimer>

#include <sys/resource.h>

namespace BenchTimer {

double ms(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

double peakMemoryMb()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

} // namespace BenchTimer
