/*
 * Shows a welcome window whose day figures, links, search box and notes all work through one
 * shared application context. The constructor builds the widgets, shows placeholder figures, loads
 * the notes and arms a one-shot timer that fills in the real figures a little later. A new date,
 * from the picker or the step buttons, ends in pickDate, which stores the day and refreshes the
 * figures. Links open windows through the context's host once the window's registration and the
 * user's right have been tested. The refresh timer is also published in the context; when the
 * window is destroyed, a substitute timer takes its place there, and the next window built removes
 * that substitute.
 */
#include "shell/Navigation.h"

#include "data/Database.h"
#include "print/Format.h"
#include "shell/AppContext.h"
#include "shell/CachedLists.h"
#include "shell/DashboardFigures.h"
#include "shell/Rights.h"
#include "shell/WelcomeLink.h"
#include "shell/WindowHost.h"
#include "ui/DateBox.h"
#include "ui/Msg.h"
#include "ui/OneShotTimer.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString WindowName = QStringLiteral("Navigation");
const QString SearchWindow = QStringLiteral("SearchItem");
const QString HelpWindow = QStringLiteral("HelpForm");
const char* const StandInProperty = "welcomeStandIn";

// Limits of the date picker, and of the starting day too. stepDate asks the picker for its limits,
// so changing these two constants is enough.
const QDate FirstDay(2000, 1, 1);
const QDate LastDay(2030, 12, 31);

// One link of the left column. The window name decides whether the link is enabled, while the
// right is tested only when it is clicked.
struct LinkDef
{
    const char* caption;
    // Goes into the object name and says nothing about position: "Delivery Challan" stands second
    // but has index 5, so its widget is named "RecordNew_5".
    int index;
    int right;
    const char* window;
};

// Top to bottom, as the user reads them.
const LinkDef DocumentLinks[] = {
    {"Purchase", 0, 57, "PurchaseBillsSimple"},     {"Delivery Challan", 5, 90, "DeliveryChallans"},
    {"Sale Invoice", 10, 93, "SaleInvoicesSimple"}, {"Cash Payment", 2, 68, "CashPayments"},
    {"Bank Payment", 8, 64, "BankPayments"},        {"Cash Receipt", 7, 106, "CashReceipts"},
    {"Bank Receipt", 9, 102, "BankReceipts"},
};

// Shown in array order. The indexes have gaps and are used for names alone, for example
// "ViewRep_10" for the last entry, so a row can be moved without renaming its widget.
const LinkDef ReportLinks[] = {
    {"Purchase Report", 0, 192, "PurchaseReport"},
    {"Vendors' Balances", 2, 246, "VendorBalances"},
    {"Sale Report", 3, 212, "SaleReport"},
    {"Customers' Balances", 5, 244, "CustomerBalances"},
    {"Inventory Ledgers", 6, 232, "InventoryLedgers"},
    {"Inventory Balances", 7, 236, "InventoryBalances"},
    {"Accounts' Ledgers", 8, 240, "AccLedgers"},
    {"Trial Balance", 10, 248, "AccBalances"},
};

const int ReorderRight = 188;
const char* const ReorderWindow = "InvBelowReorder";

// The position of a question fixes its help topic: entry i is named "Trouble_i" and opens topic i
// + 1, so the third question is "Trouble_2" and sets HelpID to 3. Inserting or reordering
// questions shifts the topics that follow.
const char* const Questions[] = {
    "How can I change the date format being displayed in the software?",
    "What are the steps to be followed to start working in this software?",
    "How to move focus within controls of a form?",
    "When I try to print some report, it displays the message \"Report width is larger than the paper "
    "width.\" What should I do to correct this issue?",
    "When I try to save a transaction, it displays the message \"Transaction date cannot be before starting "
    "date of financial year.\" or \"Transaction date cannot be after ending date of financial year.\"",
    "How and when should I take back-up of my data?",
};

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    label->setAutoFillBackground(true);
    label->setStyleSheet(QStringLiteral("background-color: #1F3A68; color: white; padding: 2px;"));
    return label;
}

// Makes a value label without text. The caller must enter it in m_figures under the same name, or
// the dashboard texts will not reach it.
QLabel* figure(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(120);
    return label;
}

} // namespace

Navigation::Navigation(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(WindowName);
    setWindowTitle(QStringLiteral("Welcome ") + m_ctx.UName);
    setAutoFillBackground(true);
    setMinimumSize(900, 600);

    // Top band: title, business name and the day the window was loaded.
    auto* title = new QLabel(QStringLiteral("Brevora"), this);
    QFont big = title->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 2.0);
    title->setFont(big);
    auto* coTxt = new QLineEdit(m_ctx.BizName, this);
    coTxt->setObjectName(QStringLiteral("CoTxt"));
    coTxt->setReadOnly(true);
    coTxt->setFocusPolicy(Qt::NoFocus);
    coTxt->setStyleSheet(QStringLiteral("background-color: black; color: white;"));
    // Set once, from the day of construction; choosing another day in the picker leaves this
    // heading as it is.
    auto* dtLbl = new QLabel(Format::date(QDate::currentDate(), Format::HeadingDate), this);
    dtLbl->setObjectName(QStringLiteral("DtLbl"));
    dtLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    auto* topBand = new QGridLayout;
    topBand->addWidget(title, 0, 0);
    topBand->addWidget(dtLbl, 0, 1);
    topBand->addWidget(new QLabel(QStringLiteral("Business Name"), this), 1, 0, 1, 2);
    topBand->addWidget(coTxt, 2, 0, 1, 2);

    // Left column: the links.
    auto* documents = new QVBoxLayout;
    auto* reports = new QVBoxLayout;
    buildLinks(documents, reports);
    auto* left = new QVBoxLayout;
    left->addWidget(heading(QStringLiteral("Record New ..."), this));
    left->addLayout(documents);
    left->addSpacing(12);
    left->addWidget(heading(QStringLiteral("View ..."), this));
    left->addLayout(reports);
    left->addStretch();

    // Middle column: search, the day's figures and the re-order count.
    m_searchBox = new QLineEdit(this);
    m_searchBox->setObjectName(QStringLiteral("SearchBox"));
    m_searchBox->setMaxLength(250);
    // Decided once, at construction. search() repeats the test, because it also needs a host to
    // call.
    m_searchBox->setEnabled(canBringUp(SearchWindow));
    connect(m_searchBox, &QLineEdit::returnPressed, this, &Navigation::search);

    auto* prev = new QPushButton(QStringLiteral("<<"), this);
    prev->setObjectName(QStringLiteral("PrevBttn"));
    auto* next = new QPushButton(QStringLiteral(">>"), this);
    next->setObjectName(QStringLiteral("NextBttn"));
    m_position = new DateBox(this);
    m_position->setObjectName(QStringLiteral("PositionDt"));
    // The C locale keeps the date's digits and names the same whatever the system's regional
    // settings are.
    m_position->setLocale(QLocale::c());
    m_position->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    m_position->setCalendarPopup(true);
    m_position->setDateRange(FirstDay, LastDay);
    auto* dateRow = new QHBoxLayout;
    dateRow->addWidget(heading(QStringLiteral(" Daily Report"), this), 1);
    dateRow->addWidget(prev);
    dateRow->addWidget(m_position);
    dateRow->addWidget(next);

    auto* block = new QGridLayout;
    int row = 0;
    // Adds a caption and its value label on the next grid row and files the label by name.
    // Captions repeat, such as "Opening Balance" in three groups, so the names must differ: a
    // repeated name would replace the earlier hash entry and leave that label without updates.
    auto addRow = [&](const QString& caption, const QString& name) {
        block->addWidget(new QLabel(caption, this), row, 0);
        QLabel* value = figure(name, this);
        block->addWidget(value, row, 1);
        m_figures.insert(name, value);
        ++row;
    };
    // Shares the row counter with addRow: "Sales" takes row 0, the "Cash & Banks" heading takes
    // row 1 across both columns, and the first "Opening Balance" takes row 2.
    auto addGroup = [&](const QString& caption) { block->addWidget(heading(caption, this), row++, 0, 1, 2); };
    addRow(QStringLiteral("Sales"), QStringLiteral("SLbl"));
    addGroup(QStringLiteral("Cash & Banks"));
    addRow(QStringLiteral("Opening Balance"), QStringLiteral("C1Lbl"));
    addRow(QStringLiteral("Receipts"), QStringLiteral("C2Lbl"));
    addRow(QStringLiteral("Payments"), QStringLiteral("C3Lbl"));
    addRow(QStringLiteral("Current Balance"), QStringLiteral("C4Lbl"));
    addGroup(QStringLiteral("Receivables / Customers"));
    addRow(QStringLiteral("Opening Balance"), QStringLiteral("D1Lbl"));
    addRow(QStringLiteral("Sales (Debits)"), QStringLiteral("D2Lbl"));
    addRow(QStringLiteral("Receipts (Credits)"), QStringLiteral("D3Lbl"));
    addRow(QStringLiteral("Current Balance"), QStringLiteral("D4Lbl"));
    addGroup(QStringLiteral("Payables / Vendors"));
    addRow(QStringLiteral("Opening Balance"), QStringLiteral("V1Lbl"));
    addRow(QStringLiteral("Purchases (Credits)"), QStringLiteral("V2Lbl"));
    addRow(QStringLiteral("Payments (Debits)"), QStringLiteral("V3Lbl"));
    addRow(QStringLiteral("Current Balance"), QStringLiteral("V4Lbl"));

    QLabel* below = figure(QStringLiteral("BelowLbl"), this);
    below->setAlignment(Qt::AlignCenter);
    // This label sits outside the grid but joins the same hash, so the re-order count is updated
    // together with the day's figures.
    m_figures.insert(below->objectName(), below);
    auto* reorder = new QPushButton(QStringLiteral("Click Here to View"), this);
    reorder->setObjectName(QStringLiteral("ReorderBttn"));
    reorder->setEnabled(canBringUp(QString::fromLatin1(ReorderWindow)));
    connect(reorder, &QPushButton::clicked, this,
            [this] { openWindow(ReorderRight, QString::fromLatin1(ReorderWindow)); });

    auto* middle = new QVBoxLayout;
    middle->addWidget(new QLabel(QStringLiteral("Search Item"), this));
    middle->addWidget(m_searchBox);
    middle->addSpacing(8);
    middle->addLayout(dateRow);
    middle->addLayout(block);
    middle->addSpacing(8);
    middle->addWidget(heading(QStringLiteral(" No. of Items Below Re-Order Level"), this));
    middle->addWidget(below);
    middle->addWidget(reorder, 0, Qt::AlignHCenter);
    middle->addStretch();

    // Right column: the user's notes and the troubleshooting topics.
    auto* saveNotesBttn = new QPushButton(QStringLiteral("Save"), this);
    saveNotesBttn->setObjectName(QStringLiteral("SaveBttn"));
    auto* cancelNotesBttn = new QPushButton(QStringLiteral("Cancel"), this);
    cancelNotesBttn->setObjectName(QStringLiteral("CancelBttn"));
    m_notes = new QPlainTextEdit(this);
    m_notes->setObjectName(QStringLiteral("NotesTxt"));
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(saveNotesBttn, &QPushButton::clicked, this, &Navigation::saveNotes);
    // Cancel reads the stored notes again, which throws away whatever was typed since the last
    // save.
    connect(cancelNotesBttn, &QPushButton::clicked, this, &Navigation::loadNotes);
    auto* notesHead = new QHBoxLayout;
    notesHead->addWidget(heading(QStringLiteral(" My Notes"), this), 1);
    notesHead->addWidget(saveNotesBttn);
    notesHead->addWidget(cancelNotesBttn);

    auto* right = new QVBoxLayout;
    right->addLayout(notesHead);
    right->addWidget(m_notes, 1);
    right->addWidget(heading(QStringLiteral(" Troubleshooting"), this));
    const bool helpAvailable = canBringUp(HelpWindow);
    for (int i = 0; i < int(std::size(Questions)); ++i) {
        auto* q = new WelcomeLink(QString::fromUtf8(Questions[i]), QStringLiteral("Trouble_%1").arg(i), this);
        q->setEnabled(helpAvailable);
        // Captures i by value, since the click comes long after the loop has ended; the added one
        // turns the array position into a topic number that starts at 1.
        connect(q, &WelcomeLink::clicked, this, [this, i] { showHelp(i + 1); });
        right->addWidget(q);
    }

    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 2);
    columns->addLayout(middle, 3);
    columns->addLayout(right, 3);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(topBand);
    outer->addLayout(columns, 1);

    // Text shown until the first refresh. Each key given here must name a label added above, since
    // the lookup result is used directly.
    const QHash<QString, QString> initial = DashboardFigures::initialTexts();
    for (auto it = initial.cbegin(); it != initial.cend(); ++it)
        m_figures.value(it.key())->setText(it.value());

    loadNotes();

    // The picker keeps to its range; a day outside it starts at the nearest end.
    m_day = qBound(FirstDay, QDate::currentDate(), LastDay);
    // Set before dateChanged is connected, so building the window does not trigger a refresh; the
    // first one comes from the timer armed below.
    m_position->setDate(m_day);
    connect(m_position, &QDateEdit::dateChanged, this, &Navigation::pickDate);
    connect(prev, &QPushButton::clicked, this, [this] { stepDate(-1); });
    connect(next, &QPushButton::clicked, this, [this] { stepDate(1); });

    // A welcome window closed earlier left a stand-in behind; this window takes over.
    if (m_ctx.TodayTimer && m_ctx.TodayTimer->property(StandInProperty).toBool()) {
        m_ctx.TodayTimer->disarm();
        m_ctx.TodayTimer->deleteLater();
    }
    // The callback uses this window, so the timer is its child and cannot outlive it.
    m_todayTimer = new OneShotTimer(
        TodayInterval, [this] { refreshDashboard(); }, this);
    m_todayTimer->setObjectName(QStringLiteral("TodayTimer"));
    m_ctx.TodayTimer = m_todayTimer;
    // Puts the first database work off until after construction, so the window can appear first
    // with its initial texts.
    m_todayTimer->arm();
}

Navigation::~Navigation()
{
    // A newer welcome window may already have put its own timer in the context, since a closed
    // window is deleted later. In that case there is nothing to hand over, and clearing the
    // pointer would cut the newer timer off.
    if (m_ctx.TodayTimer != m_todayTimer)
        return;
    m_ctx.TodayTimer = nullptr;
    // Arming the refresh while the window is closed brings it back, as "Welcome Screen" would.
    // The stand-in lives with the main window, which outlasts this one.
    auto* host = dynamic_cast<QObject*>(m_ctx.Host);
    if (!host)
        return;
    // The callback runs after this widget is gone, so it captures the context's address and not
    // this.
    AppContext* ctx = &m_ctx;
    auto* standIn = new OneShotTimer(
        TodayInterval,
        [ctx] {
            // Tested when the timer fires, because by then the connection may have been closed.
            // The welcome right is tested too, so the refresh cannot show the window to a user who
            // lacks it.
            if (ctx->Host && ctx->AppConn && ctx->AppWelcome)
                ctx->Host->bringUp(WindowName);
        },
        host);
    // Takes the same object name as the real timer, so code that looks it up by name finds either.
    // It is left unarmed and waits for another window to ask for a refresh.
    standIn->setObjectName(QStringLiteral("TodayTimer"));
    standIn->setProperty(StandInProperty, true);
    m_ctx.TodayTimer = standIn;
}

void Navigation::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // First shown at the top-left corner of the main window's client area.
    if (!m_placed) {
        // Remembered so that a later hide and show keeps the place the user has moved the window
        // to.
        m_placed = true;
        if (auto* sw = qobject_cast<QMdiSubWindow*>(parentWidget()))
            sw->move(0, 0);
    }
}

void Navigation::buildLinks(QVBoxLayout* documents, QVBoxLayout* reports)
{
    for (const LinkDef& d : DocumentLinks)
        documents->addWidget(link(QString::fromUtf8(d.caption), QStringLiteral("RecordNew_%1").arg(d.index),
                                  d.right, QString::fromLatin1(d.window)));
    for (const LinkDef& d : ReportLinks)
        reports->addWidget(link(QString::fromUtf8(d.caption), QStringLiteral("ViewRep_%1").arg(d.index),
                                d.right, QString::fromLatin1(d.window)));
}

// Captures the right and the window name by value, as the reference passed in ends with the call.
// A user without the right still sees an active link and is turned down by openWindow.
QWidget* Navigation::link(const QString& caption, const QString& name, int rightId, const QString& window)
{
    auto* l = new WelcomeLink(caption, name, this);
    l->setEnabled(canBringUp(window));
    connect(l, &WelcomeLink::clicked, this, [this, rightId, window] { openWindow(rightId, window); });
    return l;
}

// Tests the host before using it, so a caller that gets true may use m_ctx.Host without a test of
// its own. With no host, every link stays inactive.
bool Navigation::canBringUp(const QString& window) const
{
    return m_ctx.Host && m_ctx.Host->isRegistered(window);
}

// Tests registration first, so the right is not checked for a window that could not open anyway.
void Navigation::openWindow(int rightId, const QString& window)
{
    if (!canBringUp(window))
        return;
    if (!Rights::check(m_ctx, rightId, this))
        return;
    m_ctx.Host->bringUp(window);
}

// Takes the picker's changes, including those made by stepDate. A date equal to m_day is dropped,
// which saves a needless round of queries.
void Navigation::pickDate(const QDate& date)
{
    if (!date.isValid() || date == m_day)
        return;
    m_day = date;
    refreshDashboard();
}

// Moves only the picker; m_day follows through dateChanged and pickDate. From 28-02-2024 a step of
// 1 gives 29-02-2024, while from 31-12-2030 it gives a day past the maximum and returns.
void Navigation::stepDate(int days)
{
    // At either end of the picker's range the step does nothing.
    const QDate target = m_position->date().addDays(days);
    if (target < m_position->minimumDate() || target > m_position->maximumDate())
        return;
    m_position->setDate(target); // the picker's change refreshes once
}

void Navigation::refreshDashboard()
{
    try {
        // The whole set of texts is worked out before a label changes, so a database error leaves
        // the previous figures standing together and not half replaced.
        const QHash<QString, QString> texts = DashboardFigures::texts(m_ctx, m_day);
        for (auto it = texts.cbegin(); it != texts.cend(); ++it)
            if (QLabel* label = m_figures.value(it.key()))
                label->setText(it.value());
    } catch (const DbError& e) {
        Msg::info(this, QStringLiteral("Database Error"),
                  QStringLiteral("The figures of the day could not be worked out: ") + e.text());
    }
    // Stands outside the try block, so the inventory list is reloaded even when the figures
    // failed.
    CachedLists::reloadInvList(m_ctx, this);
}

// An empty box does nothing, but a text of spaces counts as a search because it is not trimmed.
void Navigation::search()
{
    // The item search reads the text from this box while it loads; the box keeps it.
    if (m_searchBox->text().isEmpty() || !canBringUp(SearchWindow))
        return;
    m_ctx.Host->bringUp(SearchWindow);
}

void Navigation::showHelp(int topic)
{
    if (!canBringUp(HelpWindow))
        return;
    // Set before bringUp, since the help window may be created, or even run to its end, inside
    // that call.
    m_ctx.HelpID = topic;
    m_ctx.Host->bringUp(HelpWindow);
}

// Runs at construction and again on Cancel. A missing connection is thrown as a DbError so that it
// ends in the same message as a failed query; in both cases the text in the editor stays as it
// was.
void Navigation::loadNotes()
{
    try {
        if (!m_ctx.AppConn)
            throw DbError(QStringLiteral("The database is not open."));
        m_notes->setPlainText(
            m_ctx.AppConn->scalar(QStringLiteral("SELECT Notes FROM users WHERE UserID = ?"), {m_ctx.AppUser})
                .toString());
    } catch (const DbError& e) {
        Msg::info(this, QStringLiteral("Database Error"),
                  QStringLiteral("Your notes could not be read: ") + e.text());
    }
}

// Writes the whole text to the current user's row. Success is silent, and after a failure the
// editor keeps the text, so the user can try again.
void Navigation::saveNotes()
{
    try {
        if (!m_ctx.AppConn)
            throw DbError(QStringLiteral("The database is not open."));
        // A null string is swapped for a non-null one before it is bound, so that clearing the
        // notes does not hand the column a null value.
        const QString text = m_notes->toPlainText();
        m_ctx.AppConn->exec(QStringLiteral("UPDATE users SET Notes = ? WHERE UserID = ?"),
                            {text.isNull() ? QStringLiteral("") : text, m_ctx.AppUser});
    } catch (const DbError& e) {
        Msg::info(this, QStringLiteral("Database Error"),
                  QStringLiteral("Your notes could not be saved: ") + e.text());
    }
}
