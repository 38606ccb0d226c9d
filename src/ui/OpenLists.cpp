/*
 * Lets an open list have Esc before the window's shortcuts see it. A filter on the whole
 * application watches ShortcutOverride events and asks isOpen about the widget that receives them.
 * Pick lists are recognised by a dynamic property, so a widget of any class can be marked.
 */
#include "ui/OpenLists.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

namespace {

const char* const PickListProperty = "openListsPickList";

class EscClaim : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Accepting the override keeps the key from the shortcuts and gives it to the focus.
        if (event->type() == QEvent::ShortcutOverride && watched->isWidgetType()) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The keypad flag is ignored, but Esc with Shift, Ctrl or Alt is left to the
            // shortcuts.
            if (key->key() == Qt::Key_Escape && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
                OpenLists::isOpen(static_cast<QWidget*>(watched))) {
                key->accept();
                return true;
            }
        }
        return false;
    }
};

} // namespace

namespace OpenLists {

void claimEsc()
{
    // Becomes null when the application object deletes the filter, so a later application can get
    // a new one.
    static QPointer<EscClaim> claim;
    if (claim || !qApp)
        return;
    claim = new EscClaim(qApp);
    qApp->installEventFilter(claim);
}

void markPickList(QWidget* list)
{
    list->setProperty(PickListProperty, true);
}

bool isOpen(const QWidget* focus)
{
    // An active popup counts whatever the focus is, even null.
    if (QApplication::activePopupWidget())
        return true;
    if (!focus)
        return false;
    const QList<QWidget*> lists = focus->window()->findChildren<QWidget*>();
    for (const QWidget* w : lists)
        if (w->property(PickListProperty).toBool() && w->isVisible())
            return true;
    return false;
}

} // namespace OpenLists
