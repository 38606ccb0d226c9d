#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// Every message box of the program goes through here, so that tests can answer them.
namespace Msg {

enum class Icon { None, Information, Critical };
enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

struct Call
{
    QString title;
    QString text;
    Icon icon = Icon::None;
    Buttons buttons = Buttons::Ok;
};

// Failures: information icon, OK.
void info(QWidget* parent, const QString& title, const QString& text);
// Confirmations: no icon, Yes/No. True on Yes.
bool yesNo(QWidget* parent, const QString& title, const QString& text, Icon icon = Icon::None);
Answer yesNoCancel(QWidget* parent, const QString& title, const QString& text, Icon icon = Icon::None);
Answer show(QWidget* parent, const Call& call);

// Test seam: while a responder is set no real dialog is shown; it answers instead.
using Responder = std::function<Answer(const Call&)>;
void setResponder(Responder responder);
bool hasResponder();

} // namespace Msg
