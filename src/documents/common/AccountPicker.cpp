/*
 * Runs one floating list for several boxes by filtering their focus and key events. Focus entering
 * a box makes it the served one, then places the list and loads its rows; typing narrows them. A
 * pick writes the code into the code box, and that text change makes the lookup that hands the
 * account to the window. The handlers share the served box, whether it is served by name, and the
 * loaded rows, which must stay in step with the rows of the list widget. A timer hides the list
 * once the focus is elsewhere.
 */
#include "documents/common/AccountPicker.h"

#include "data/Database.h"
#include "data/Narrowing.h"
#include "documents/common/PickRows.h"
#include "documents/common/SelectAllOnFocus.h"
#include "shell/AppContext.h"
#include "ui/OneShotTimer.h"
#include "ui/OpenLists.h"
#include "ui/Twips.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>

AccountPicker::AccountPicker(AppContext& ctx, QWidget* window, int hideCheckMs, const QString& listName,
                             const QString& timerName)
    : QObject(window), m_ctx(ctx), m_window(window)
{
    m_list = new QListWidget(window);
    m_list->setObjectName(listName);
    m_list->hide();
    OpenLists::markPickList(m_list);
    m_list->installEventFilter(this);
    // The timer fires once for each arming, so it arms itself again while the focus stays on the
    // list or on a box that keeps it up. The first check that finds the focus elsewhere hides the
    // list.
    m_timer = new OneShotTimer(
        hideCheckMs,
        [this] {
            if (keepsFocus())
                m_timer->arm();
            else
                hideList();
        },
        this);
    m_timer->setObjectName(timerName);
    // Keeps the recordset's current row on the highlighted one.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) { m_accounts.moveTo(row); });
    connect(m_list, &QListWidget::itemClicked, this, [this] { takeClicked(); });
    // A double-click takes the row whatever takesOnClick says, and returns the focus to the code
    // box instead of moving on to the next widget.
    connect(m_list, &QListWidget::itemDoubleClicked, this, [this] {
        if (m_served < 0)
            return;
        QLineEdit* box = m_boxes.at(m_served).code;
        box->setText(currentCode());
        box->setFocus(Qt::OtherFocusReason);
    });
}

void AccountPicker::addBox(const Box& box)
{
    // The handlers capture the index, not a reference to the box: adding another box may move the
    // list's elements in memory.
    const int index = int(m_boxes.size());
    m_boxes << box;
    SelectAllOnFocus::install(box.code);
    box.code->installEventFilter(this);
    // textEdited comes from the user's editing and not from setText, so writing a picked code into
    // the box does not open the list again.
    connect(box.code, &QLineEdit::textEdited, this, [this, index](const QString& text) {
        if (m_served != index)
            return;
        // Typing shows the list narrowed by the text; an emptied box hides it.
        m_list->setVisible(!text.isEmpty());
        if (m_list->isVisible())
            m_list->raise();
        reload(text);
    });
    // textChanged also follows setText and clear, so typed, picked and emptied codes all report to
    // the window through this one handler.
    connect(box.code, &QLineEdit::textChanged, this, [this, index](const QString& text) {
        const Box& b = m_boxes.at(index);
        if (b.looked)
            b.looked(lookUp(b, text));
    });
    if (!box.name)
        return;
    box.name->setReadOnly(false);
    SelectAllOnFocus::install(box.name);
    box.name->installEventFilter(this);
    // The name box also gets its text from the window, so narrowing hangs on textEdited here too;
    // otherwise showing an account's name would open the list.
    connect(box.name, &QLineEdit::textEdited, this, [this, index](const QString& text) {
        if (m_served != index || !m_servedByName)
            return;
        m_list->setVisible(!text.isEmpty());
        if (m_list->isVisible())
            m_list->raise();
        reload(text);
    });
}

QLineEdit* AccountPicker::servedBox() const
{
    return m_served < 0 ? nullptr : m_boxes.at(m_served).code;
}

QString AccountPicker::currentCode() const
{
    // The list row doubles as the index into m_accounts, so it is checked against the record count
    // before use.
    const int row = m_list->currentRow();
    if (row < 0 || row >= m_accounts.recordCount() || m_served < 0)
        return QString();
    return m_accounts.value(row, codeField(m_boxes.at(m_served))).toString();
}

bool AccountPicker::isCode(const QString& text)
{
    // Eighteen digits is the longest text that fits a qint64 whatever its digits, so the
    // conversion in lookUp cannot overflow. Surrounding blanks are allowed, but a sign or a point
    // is not.
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 18)
        return false;
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

AccountPicker::Lookup AccountPicker::lookUp(const Recordset& accounts, const QString& text,
                                            const QList<int>& mainTypes)
{
    // This test comes before the empty chart test: a text that is no code clears the details even
    // while the chart is unread.
    if (!isCode(text))
        return {};
    if (accounts.isEmpty())
        return {Lookup::Result::ChartNotRead, -1};
    // Codes compare as numbers, so a typed "0012" finds account 12.
    const qint64 code = text.trimmed().toLongLong();
    const int codeColumn = accounts.columnIndex(QStringLiteral("AccCode"));
    const int typeColumn = accounts.columnIndex(QStringLiteral("Level1ID"));
    for (int r = 0; r < accounts.recordCount(); ++r) {
        if (accounts.value(r, codeColumn).toLongLong() != code)
            continue;
        if (mainTypes.isEmpty() || mainTypes.contains(accounts.value(r, typeColumn).toInt()))
            return {Lookup::Result::Found, r};
        // The first row with the code decides. An account of another main type ends the search as
        // NoAccount, just like an unknown code.
        return {};
    }
    return {};
}

QString AccountPicker::codeField(const Box& box)
{
    // A box with its own list names its code field; an account box may leave codeField empty.
    return box.listSelect.isEmpty() ? QStringLiteral("AccCode") : box.codeField;
}

AccountPicker::Lookup AccountPicker::lookUp(const Box& box, const QString& text) const
{
    // A box's own find replaces the chart search completely, including the main type test and the
    // ChartNotRead result.
    if (box.find)
        return box.find(text);
    return lookUp(m_ctx.AccListRst, text, box.takesAnyAccount ? QList<int>() : box.mainTypes);
}

int AccountPicker::boxIndex(const QObject* widget) const
{
    for (int i = 0; i < m_boxes.size(); ++i)
        if (m_boxes.at(i).code == widget)
            return i;
    return -1;
}

int AccountPicker::nameIndex(const QObject* widget) const
{
    for (int i = 0; i < m_boxes.size(); ++i)
        if (m_boxes.at(i).name && m_boxes.at(i).name == widget)
            return i;
    return -1;
}

void AccountPicker::serve(int box, bool byName)
{
    // Set before reload, which reads the served box to choose its query.
    m_served = box;
    m_servedByName = byName;
    const Box& b = m_boxes.at(box);
    const QRect& place = b.placeTwips;
    if (place.isNull() || byName) {
        // Windows laid out by the toolkit: the list drops below the box typed in.
        QLineEdit* typed = byName ? b.name : b.code;
        const QPoint under = typed->mapTo(m_window, QPoint(0, typed->height()));
        // The width follows the code box even when the list hangs under the name box: three times
        // its width, but at least 360 pixels. A box 100 pixels wide gets 360, one of 150 gets 450.
        m_list->setGeometry(under.x(), under.y(), qMax(b.code->width() * 3, 360), 200);
    } else {
        m_list->setGeometry(Twips::toPixels(place.left()), Twips::toPixels(place.top()),
                            Twips::toPixels(place.width()), Twips::toPixels(place.height()));
    }
    // Loads with an empty text even when the box already holds a code, so that arriving in a
    // filled box offers more than its present account.
    reload(QString());
}

void AccountPicker::reload(const QString& typed)
{
    if (m_served < 0 || !m_ctx.AppConn)
        return;
    const Box& box = m_boxes.at(m_served);
    // A box with its own list uses its query as given; mainTypes plays no part in it.
    if (!box.listSelect.isEmpty()) {
        try {
            m_accounts = Narrowing::rowsContaining(*m_ctx.AppConn, box.listSelect, {}, box.captionField,
                                                   typed, box.codeField);
        } catch (const DbError&) {
            return; // the list keeps its rows
        }
        PickRows::show(m_list, m_accounts, box.captionField);
        return;
    }
    const QList<int>& types = box.mainTypes;
    // Each type is bound as a parameter, so the number of marks in the IN clause has to equal the
    // size of this list. Without types the clause is left out and every account is offered.
    QVariantList params;
    for (const int type : types)
        params << type;
    QString select = QStringLiteral(
        "SELECT AccCode, AccName, CAST(AccCode AS TEXT) || '  ' || COALESCE(AccName, '') AS Account"
        " FROM AccLevel3");
    if (!types.isEmpty())
        select += QStringLiteral(" WHERE Level1ID IN (") + Database::marks(types.size()) + QLatin1Char(')');
    try {
        m_accounts = Narrowing::rowsContaining(*m_ctx.AppConn, select, params, QStringLiteral("Account"),
                                               typed, QStringLiteral("AccCode"));
    } catch (const DbError&) {
        return; // the list keeps its rows
    }
    // Reached after a successful query, so the widget and m_accounts change together. A failed one
    // leaves both as they were, and the highlighted row still gives its own code.
    PickRows::show(m_list, m_accounts, QStringLiteral("Account"));
}

void AccountPicker::hideList()
{
    // Drops a pending check, which would have nothing left to hide.
    m_timer->disarm();
    m_list->hide();
}

bool AccountPicker::keepsFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    // No widget has the focus when the user has switched to another application; the list then
    // goes as well.
    if (!focus)
        return false;
    if (focus == m_list)
        return true;
    // A name box follows the keepsList of the box it belongs to.
    int box = boxIndex(focus);
    if (box < 0)
        box = nameIndex(focus);
    return box >= 0 && m_boxes.at(box).keepsList;
}

void AccountPicker::boxKey(int box, QKeyEvent* event, bool* consumed)
{
    const Box& b = m_boxes.at(box);
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        // The arrows are consumed when the list is open for this very box; otherwise they stay
        // with the line edit.
        if (m_list->isVisible() && m_served == box) {
            m_list->setFocus(Qt::OtherFocusReason);
            // A list without a current row gets its first one, so Enter right after Down has a row
            // to take.
            if (m_list->currentRow() < 0 && m_list->count() > 0)
                m_list->setCurrentRow(0);
            *consumed = true;
        }
        break;
    case Qt::Key_Escape:
        // Clearing reports NoAccount through textChanged, which lets the window empty the details.
        // It raises no textEdited, so the list has to be hidden separately.
        b.code->clear();
        hideList();
        *consumed = true;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter does not take the highlighted row here; the typed code stands and is checked by
        // leaveBox when the focus moves on.
        hideList();
        if (b.next)
            b.next->setFocus(Qt::TabFocusReason);
        *consumed = true;
        break;
    default:
        break;
    }
}

// A code that is not an account the box takes is emptied, which clears its details.
void AccountPicker::leaveBox(int box)
{
    QLineEdit* code = m_boxes.at(box).code;
    const Lookup found = lookUp(m_boxes.at(box), code->text());
    // With ChartNotRead the text stays, since an unread chart cannot prove the code wrong.
    if (found.result == Lookup::Result::NoAccount && !code->text().isEmpty())
        code->clear();
    m_timer->arm(); // a click into the list takes the focus from the box before the list has it
}

// The code of the row taken, never its text looked up again: names repeat.
void AccountPicker::take()
{
    if (m_served < 0 || m_list->currentRow() < 0)
        return;
    // Setting the text is enough: its textChanged handler looks the code up and passes the account
    // to the window.
    m_boxes.at(m_served).code->setText(currentCode());
}

void AccountPicker::takeClicked()
{
    // Without takesOnClick a click just moves the highlight, and the row waits for Enter, Tab or a
    // double-click.
    if (m_served < 0 || !m_boxes.at(m_served).takesOnClick)
        return;
    const Box& b = m_boxes.at(m_served);
    take();
    hideList();
    // Without a next widget the focus goes back to the code box, so it does not stay on the hidden
    // list.
    if (QWidget* next = b.next ? b.next : b.code)
        next->setFocus(Qt::OtherFocusReason);
}

// Keys of a name box: as in the code box, except that Enter takes the highlighted row and
// Escape puts back the name.
void AccountPicker::nameKey(int box, QKeyEvent* event, bool* consumed)
{
    switch (event->key()) {
    case Qt::Key_Down:
    case Qt::Key_Up:
        if (m_list->isVisible() && m_served == box && m_servedByName) {
            m_list->setFocus(Qt::OtherFocusReason);
            if (m_list->currentRow() < 0 && m_list->count() > 0)
                m_list->setCurrentRow(0);
            *consumed = true;
        }
        break;
    case Qt::Key_Escape:
        hideList();
        restoreName(box);
        *consumed = true;
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Visibility must be tested before hideList. After a take the code box holds the new code,
        // so restoreName shows the new account's name; without one it brings back the old name.
        if (m_list->isVisible() && m_served == box && m_servedByName)
            take();
        hideList();
        restoreName(box);
        *consumed = true;
        break;
    default:
        break;
    }
}

void AccountPicker::leaveName(int box)
{
    // Going into the list is still part of choosing, so the typed text stays until the list is
    // left.
    if (QApplication::focusWidget() != m_list)
        restoreName(box);
    m_timer->arm();
}

// A name box shows the name of the account in its code box, not a text typed to narrow.
void AccountPicker::restoreName(int box)
{
    const Box& b = m_boxes.at(box);
    // Repeats the report for the unchanged code, since the window's callback is what fills the
    // name box.
    if (b.looked)
        b.looked(lookUp(b, b.code->text()));
}

void AccountPicker::listKey(QKeyEvent* event, bool* consumed)
{
    if (m_served < 0)
        return;
    const Box& b = m_boxes.at(m_served);
    switch (event->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        take();
        // Moving the focus also closes the list, through its FocusOut. Without a next widget the
        // list keeps both the focus and its place on screen.
        if (b.next)
            b.next->setFocus(Qt::TabFocusReason);
        *consumed = true;
        break;
    case Qt::Key_Escape:
        // Escape returns to the box the list was opened from. Served by name, the account is kept
        // and its name put back; served by code, the code is emptied.
        if (m_servedByName) {
            restoreName(m_served);
            b.name->setFocus(Qt::OtherFocusReason);
        } else {
            b.code->clear();
            b.code->setFocus(Qt::OtherFocusReason);
        }
        *consumed = true;
        break;
    default:
        break;
    }
}

bool AccountPicker::eventFilter(QObject* watched, QEvent* event)
{
    bool consumed = false;
    if (watched == m_list) {
        switch (event->type()) {
        case QEvent::KeyPress:
            listKey(static_cast<QKeyEvent*>(event), &consumed);
            break;
        case QEvent::FocusOut:
            m_list->hide();
            // Qt sends FocusOut before the next widget's FocusIn, so m_served still means the box
            // being left. Returning to its name box keeps the typed text for further narrowing.
            if (m_servedByName && m_served >= 0 && QApplication::focusWidget() != m_boxes.at(m_served).name)
                restoreName(m_served);
            break;
        default:
            break;
        }
        return consumed;
    }
    // Focus events are observed and passed on to the widget; keys stop here when a handler has
    // consumed them.
    if (const int named = nameIndex(watched); named >= 0) {
        switch (event->type()) {
        case QEvent::FocusIn:
            serve(named, true);
            break;
        case QEvent::FocusOut:
            leaveName(named);
            break;
        case QEvent::KeyPress:
            nameKey(named, static_cast<QKeyEvent*>(event), &consumed);
            break;
        default:
            break;
        }
        return consumed;
    }
    const int box = boxIndex(watched);
    if (box < 0)
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        serve(box);
        break;
    case QEvent::FocusOut:
        leaveBox(box);
        break;
    case QEvent::KeyPress:
        boxKey(box, static_cast<QKeyEvent*>(event), &consumed);
        break;
    case QEvent::KeyRelease:
        showAgain(box);
        break;
    default:
        break;
    }
    return consumed;
}

void AccountPicker::showAgain(int box)
{
    const Box& b = m_boxes.at(box);
    // The focus may have gone on with the key's press (Enter, Down).
    if (!b.showsOnKeyRelease || m_served != box || m_list->isVisible() || b.code->text().isEmpty() ||
        QApplication::focusWidget() != b.code)
        return;
    // Shown before the rows are read, and narrowed by the whole text of the box, unlike the load
    // on entering it.
    m_list->show();
    m_list->raise();
    reload(b.code->text());
}
