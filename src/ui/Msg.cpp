/*
 * Asks the user through a message box, or asks a responder function when one is set. The helpers
 * only fill in a Call; show picks the route and turns the pressed button into an Answer. The
 * responder is shared by the whole process and stays in force until it is replaced, an empty one
 * bringing the real boxes back.
 */
#include "ui/Msg.h"

#include <QMessageBox>

namespace {
// The static inside the function is built on first use, so it is ready however early a caller sets
// it.
Msg::Responder& responder()
{
    static Msg::Responder r;
    return r;
}
} // namespace

namespace Msg {

void setResponder(Responder r)
{
    responder() = std::move(r);
}

bool hasResponder()
{
    return bool(responder());
}

Answer show(QWidget* parent, const Call& call)
{
    if (responder())
        return responder()(call);
    QMessageBox box(parent);
    box.setWindowTitle(call.title);
    box.setText(call.text);
    box.setIcon(call.icon == Icon::Information ? QMessageBox::Information
                : call.icon == Icon::Critical  ? QMessageBox::Critical
                                               : QMessageBox::NoIcon);
    switch (call.buttons) {
    case Buttons::Ok:
        box.setStandardButtons(QMessageBox::Ok);
        break;
    case Buttons::YesNo:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        break;
    case Buttons::YesNoCancel:
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        break;
    }
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Cancel:
        return Answer::Cancel;
    default:
        // A box with only OK answers Ok however it is closed. For the other sets a result not
        // listed above counts as Cancel, which yesNo reports as false.
        return call.buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel;
    }
}

void info(QWidget* parent, const QString& title, const QString& text)
{
    show(parent, {title, text, Icon::Information, Buttons::Ok});
}

bool yesNo(QWidget* parent, const QString& title, const QString& text, Icon icon)
{
    return show(parent, {title, text, icon, Buttons::YesNo}) == Answer::Yes;
}

Answer yesNoCancel(QWidget* parent, const QString& title, const QString& text, Icon icon)
{
    return show(parent, {title, text, icon, Buttons::YesNoCancel});
}

} // namespace Msg
