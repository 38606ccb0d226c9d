/*
 * Puts typing and pasting through one test, the acceptsKey of the derived box. Keys that carry no
 * printable character go straight to QLineEdit, while the paste key and the menu's paste both end
 * in pasteTyped.
 */
#include "documents/common/RuledEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>

RuledEdit::RuledEdit(QWidget* parent) : QLineEdit(parent)
{
    // Dropped text would enter without passing acceptsKey.
    setAcceptDrops(false);
}

void RuledEdit::pasteTyped(const QString& text)
{
    // Each character is judged against the text as the earlier ones left it: where one decimal
    // point is allowed, 1.2.3 pasted into an empty box becomes 1.23.
    for (const QChar c : text)
        if (c.isPrint() && acceptsKey(c))
            insert(QString(c));
}

void RuledEdit::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Paste)) {
        pasteTyped(QApplication::clipboard()->text());
        return;
    }
    if (event->key() == Qt::Key_Backspace) {
        // Backspace has no printable text, so it is asked about here, before the test below would
        // let it through.
        if (acceptsKey(QLatin1Char('\b')))
            QLineEdit::keyPressEvent(event);
        return;
    }
    const QString typed = event->text();
    const bool character = !typed.isEmpty() && typed.at(0).isPrint() &&
                           !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (!character) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    for (const QChar c : typed)
        if (!acceptsKey(c))
            return; // dropped without a word
    QLineEdit::keyPressEvent(event);
}

void RuledEdit::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (action->objectName() == QLatin1String("edit-paste")) {
            // QLineEdit's own paste must be disconnected first, or it would run as well and insert
            // the clipboard unchecked.
            action->disconnect();
            connect(action, &QAction::triggered, this,
                    [this] { pasteTyped(QApplication::clipboard()->text()); });
        }
    }
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// The middle button pastes the selection on some desktops; it would pass no rule.
void RuledEdit::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton)
        return;
    QLineEdit::mousePressEvent(event);
}

void RuledEdit::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::MiddleButton)
        return;
    QLineEdit::mouseReleaseEvent(event);
}
