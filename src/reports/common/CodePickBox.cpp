/*
 * Builds one or two pairs of code and name boxes around a single AccountPicker, which does the
 * narrowing and reports each lookup back through callbacks. A lookup yields a row number, named()
 * turns that row into a name in m_named, and name() and hasCode() answer from there rather than
 * from the text on screen. The code, name and m_named lists run in parallel, indexed by Box, so
 * each pair must be added to all three.
 */
#include "reports/common/CodePickBox.h"

#include "data/Database.h"
#include "documents/common/AccountPicker.h"
#include "shell/AppContext.h"

#include <QEvent>
#include <QLineEdit>
#include <QListWidget>

namespace {

// Items of category Service are charges on documents, never stock to report on.
const QString notServiceItems =
    QStringLiteral("SELECT ItemCode, ItemName,"
                   " ItemCode || '  (' || COALESCE(ItemName, '') || ')' AS InvItem"
                   " FROM StockLevel3 WHERE UPPER(CatID) <> 'SERVICE'");

} // namespace

CodePickBox* CodePickBox::accounts(AppContext& ctx, QWidget* window, Form form, const QList<int>& listTypes,
                                   const Names& names)
{
    Setup setup;
    setup.kind = Kind::Accounts;
    setup.listTypes = listTypes;
    return new CodePickBox(ctx, window, form, names, setup);
}

CodePickBox* CodePickBox::items(AppContext& ctx, QWidget* window, Form form, const Names& names,
                                ItemLookup lookup)
{
    Setup setup;
    setup.kind = Kind::Items;
    setup.lookup = lookup;
    return new CodePickBox(ctx, window, form, names, setup);
}

// The window is made parent of the chooser and of its edit boxes, so it deletes them along with
// itself. The names must cover each pair built, since they are taken by index below.
CodePickBox::CodePickBox(AppContext& ctx, QWidget* window, Form form, const Names& names, const Setup& setup)
    : QObject(window), m_ctx(ctx), m_setup(setup)
{
    const int pairs = form == Single ? 1 : 2;
    Q_ASSERT(names.codes.size() >= pairs && names.names.size() >= pairs);
    const bool items = setup.kind == Kind::Items;
    // Read once, here: items added later are not named by this chooser. Without a connection the
    // list stays empty, which the lookup below treats as not yet read.
    if (items && setup.lookup == ItemLookup::NotService && ctx.AppConn) {
        try {
            m_items = ctx.AppConn->query(notServiceItems + QStringLiteral(" ORDER BY ItemCode"));
        } catch (const DbError&) {
            m_items = Recordset(); // read as not yet read: typed codes are kept
        }
    }
    m_picker = new AccountPicker(ctx, window, AccountPicker::HideCheckMs, names.list, names.timer);
    // Mouse events of an item view arrive at its viewport, not at the list itself, so the filter
    // has to sit there.
    list()->viewport()->installEventFilter(this);

    for (int index = 0; index < pairs; ++index) {
        auto* code = new QLineEdit(window);
        code->setObjectName(names.codes.at(index));
        code->setMaxLength(items ? 25 : 8);
        code->setAlignment(Qt::AlignCenter);
        auto* name = new QLineEdit(window);
        name->setObjectName(names.names.at(index));
        name->setAlignment(Qt::AlignCenter);
        name->setReadOnly(true);
        m_codes << code;
        m_names << name;
        m_named << QString();

        AccountPicker::Box box;
        box.code = code;
        box.next = name;
        box.showsOnKeyRelease = true;
        if (setup.namesNarrow) {
            box.name = name;
            box.takesOnClick = true;
        }
        if (items) {
            box.listSelect = notServiceItems;
            box.captionField = QStringLiteral("InvItem");
            box.codeField = QStringLiteral("ItemCode");
            // Compares the whole code, trimmed and without regard to case: " ab1 " finds "AB1" and
            // returns its row, say 4. The row is a position in lookupList(), so named() must read
            // the same list.
            box.find = [this](const QString& text) {
                const Recordset& list = lookupList();
                const QString typed = text.trimmed();
                if (typed.isEmpty())
                    return AccountPicker::Lookup{};
                // Kept apart from a code not found: an empty list proves nothing about the code,
                // so the name already held must survive. An empty text, tested first, counts as no
                // code even then.
                if (list.isEmpty())
                    return AccountPicker::Lookup{AccountPicker::Lookup::Result::ChartNotRead, -1};
                const int column = list.columnIndex(QStringLiteral("ItemCode"));
                for (int r = 0; r < list.recordCount(); ++r)
                    if (list.value(r, column).toString().compare(typed, Qt::CaseInsensitive) == 0)
                        return AccountPicker::Lookup{AccountPicker::Lookup::Result::Found, r};
                return AccountPicker::Lookup{};
            };
        } else {
            box.mainTypes = setup.listTypes;
            box.takesAnyAccount = true;
        }
        // Captures the pair's index, so each box updates its own entry of m_named.
        box.looked = [this, index](const AccountPicker::Lookup& found) {
            switch (found.result) {
            case AccountPicker::Lookup::Result::Found:
                named(index, found.row, true);
                break;
            case AccountPicker::Lookup::Result::NoAccount:
                named(index, -1, false);
                break;
            case AccountPicker::Lookup::Result::ChartNotRead:
                break; // the lookup list is not read yet: the name stays as it is
            }
            // Runs for each result, so the name box always returns to the stored name and drops
            // whatever else it was showing.
            m_names[index]->setText(m_named[index]);
        };
        m_picker->addBox(box);
    }
}

// Lookup results are only row numbers, so this choice has to agree with the list that was
// searched. For accounts the item lookup setting plays no part.
const Recordset& CodePickBox::lookupList() const
{
    if (m_setup.kind == Kind::Accounts)
        return m_ctx.AccListRst;
    return m_setup.lookup == ItemLookup::NotService ? m_items : m_ctx.InvListRst;
}

void CodePickBox::named(int box, int row, bool found)
{
    const QString column =
        m_setup.kind == Kind::Accounts ? QStringLiteral("AccName") : QStringLiteral("ItemName");
    // A row is read only when found, so the -1 passed for an unknown code never reaches the list.
    // The empty name stored instead is what makes hasCode() false.
    m_named[box] = found ? lookupList().value(row, column).toString() : QString();
}

QListWidget* CodePickBox::list() const
{
    return m_picker->list();
}

OneShotTimer* CodePickBox::hideTimer() const
{
    return m_picker->hideTimer();
}

QString CodePickBox::code(Box box) const
{
    // In the single form there is no To pair; value() then gives null and the code comes back
    // empty instead of failing.
    return m_codes.value(box) ? m_codes.value(box)->text().trimmed() : QString();
}

QString CodePickBox::name(Box box) const
{
    return m_named.value(box);
}

void CodePickBox::setCode(const QString& code, Box box)
{
    if (QLineEdit* edit = m_codes.value(box))
        edit->setText(code);
}

void CodePickBox::hideList()
{
    list()->hide();
}

// A double-click on a list without rows empties the box it serves, as one on a row fills it.
bool CodePickBox::eventFilter(QObject* watched, QEvent* event)
{
    // Only an empty list is handled here; a double-click on a list with rows passes on untouched,
    // so a row can still be taken.
    if (watched == list()->viewport() && event->type() == QEvent::MouseButtonDblClick &&
        list()->count() == 0) {
        if (QLineEdit* box = m_picker->servedBox()) {
            box->clear();
            box->setFocus(Qt::OtherFocusReason);
        }
        return true;
    }
    return QObject::eventFilter(watched, event);
}
