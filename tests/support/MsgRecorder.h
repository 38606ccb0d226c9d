#pragma once

#include "ui/Msg.h"

#include <QList>

// Answers message boxes during a test and remembers what was asked.
// Answers are taken from the queue in order; when it runs out, OK/Yes.
class MsgRecorder
{
public:
    MsgRecorder();
    ~MsgRecorder();

    void answer(Msg::Answer a) { m_answers.append(a); }
    const QList<Msg::Call>& calls() const { return m_calls; }
    QStringList texts() const;
    QStringList titles() const;
    void clear() { m_calls.clear(); }

private:
    QList<Msg::Call> m_calls;
    QList<Msg::Answer> m_answers;
};
