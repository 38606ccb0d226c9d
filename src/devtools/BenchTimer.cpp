#include "devtools/BenchTimer.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <algorithm>

#include <sys/resource.h>

namespace BenchTimer {

namespace {

// The process's peak before the last resetPeak(): the system's mark forgets it.
double earlierPeakMb = 0;

double maxRssMb()
{
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0)
        return 0;
    return double(usage.ru_maxrss) / 1024.0; // kilobytes on Linux
}

} // namespace

double ms(const std::function<void()>& work)
{
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

double peakMemoryMb()
{
    return std::max(earlierPeakMb, maxRssMb());
}

bool resetPeak()
{
    earlierPeakMb = peakMemoryMb();
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    // "5" sets the resident high-water mark back to the present resident size (Linux).
    return refs.open(QIODevice::WriteOnly) && refs.write("5") == 1;
}

double peakSinceResetMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        static const QRegularExpression hwm(QStringLiteral("VmHWM:\\s*(\\d+)\\s*kB"));
        const QRegularExpressionMatch m = hwm.match(QString::fromLatin1(status.readAll()));
        if (m.hasMatch())
            return m.captured(1).toDouble() / 1024.0;
    }
    return maxRssMb();
}

} // namespace BenchTimer
