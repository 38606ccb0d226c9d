#pragma once

#include <QObject>
#include <QTimer>

#include <functional>

// A deferred job: arm() runs it once, one interval later, on the window thread.
// Arming again before it has run still gives a single run.
class OneShotTimer : public QObject
{
    Q_OBJECT
public:
    OneShotTimer(int intervalMs, std::function<void()> job, QObject* parent = nullptr);

    void arm();
    void disarm();
    bool isArmed() const { return m_armed; }
    int interval() const { return m_timer.interval(); }
    // Runs the job now if armed, as the timer would; tests call it instead of waiting.
    void fire();

private:
    QTimer m_timer;
    std::function<void()> m_job;
    bool m_armed = false;
};
