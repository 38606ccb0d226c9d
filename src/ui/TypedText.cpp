#include "ui/TypedText.h"

#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>

namespace {

bool isStray(const QString& text, qsizetype i)
{
    const QChar c = text.at(i);
    if (c.isHighSurrogate())
        return i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate();
    if (c.isLowSurrogate())
        return i == 0 || !text.at(i - 1).isHighSurrogate();
    return false;
}

bool hasStray(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isStray(text, i))
            return true;
    return false;
}

// Removes the stray halves as edits of the user's own, so undo and the box's modified state
// behave as for any other edit.
void cleanBox(QLineEdit* box)
{
    const QString text = box->text();
    int cursor = box->cursorPosition();
    bool removed = false;
    for (qsizetype i = text.size() - 1; i >= 0; --i) {
        if (!isStray(text, i))
            continue;
        box->setSelection(int(i), 1);
        box->del();
        removed = true;
        if (i < cursor)
            --cursor;
    }
    if (removed)
        box->setCursorPosition(cursor);
}

class BoxWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish)
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                watch(box);
        return false;
    }

private:
    static void watch(QLineEdit* box)
    {
        static const char* const Watched = "typedTextWatched";
        if (box->property(Watched).toBool())
            return;
        box->setProperty(Watched, true);
        QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString& text) {
            // Changing the text inside its own change notification would leave the box's
            // later signals with the old text, so the cleaning waits for the edit to finish.
            if (hasStray(text))
                QMetaObject::invokeMethod(
                    box, [box] { cleanBox(box); }, Qt::QueuedConnection);
        });
    }
};

} // namespace

namespace TypedText {

void cleanEveryBox()
{
    static QPointer<BoxWatcher> watcher;
    if (watcher || !qApp)
        return;
    watcher = new BoxWatcher(qApp);
    qApp->installEventFilter(watcher);
}

} // namespace TypedText
