/*
 * Acts as the responder for message boxes while it lives, logging each call before choosing its
 * answer. Queued answers are used up one by one, whatever buttons the box has.
 */
#include "support/MsgRecorder.h"

#include <gtest/gtest.h>

MsgRecorder::MsgRecorder()
{
    Msg::setResponder([this](const Msg::Call& call) {
        m_calls.append(call);
        if (!m_answers.isEmpty())
            return m_answers.takeFirst();
        return call.buttons == Msg::Buttons::Ok ? Msg::Answer::Ok : Msg::Answer::Yes;
    });
}

MsgRecorder::~MsgRecorder()
{
    // The constructor's responder points at this object, so it must be replaced before the object
    // is gone.
    Msg::setResponder([](const Msg::Call& call) -> Msg::Answer {
        ADD_FAILURE() << "Unexpected message box: " << call.title.toStdString() << ": "
                      << call.text.toStdString();
        return Msg::Answer::Cancel;
    });
}

QStringList MsgRecorder::texts() const
{
    QStringList out;
    for (const auto& c : m_calls)
        out << c.text;
    return out;
}

QStringList MsgRecorder::titles() const
{
    QStringList out;
    for (const auto& c : m_calls)
        out << c.title;
    return out;
}
