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
    // Disarmed before the job: a job that opens a modal window runs an event loop, and a tick or
    // fire() met there must not start the job a second time.
    m_armed = false;
    m_timer.stop();
    auto job = m_job;
    if (job)
        job();
}
