#include "ui/OneShotTimer.h"

OneShotTimer::OneShotTimer(int intervalMs, std::function<void()> job, QObject* parent)
    : QObject(parent), m_job(std::move(job))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(intervalMs);
    connect(&m_timer, &QTimer::timeout, this, &OneShotTimer::fire);
}

void OneShotTimer::arm()
{
    m_armed = true;
    if (!m_timer.isActive())
        m_timer.start();
}

void OneShotTimer::disarm()
{
    m_armed = false;
    m_timer.stop();
}

void OneShotTimer::fire()
{
    if (!m_armed)
        return;
    m_timer.stop();
    // Disarm last, as the job may take a while and must not be re-entered meanwhile.
    auto job = m_job;
    if (job)
        job();
    m_armed = false;
}
