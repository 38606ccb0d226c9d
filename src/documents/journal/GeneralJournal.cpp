/*
 * Lets the user enter, load and save a journal voucher, and turns what the window shows into a
 * JournalVoucher whenever one is needed. The widgets are the only copy of the data: voucher()
 * reads the header boxes and the grid rows afresh, and the totals, the checks, the posting and the
 * search for a bad account line work from that reading. The header is built before the grid
 * because the grid's tab order and callbacks use the header's boxes. Clearing, loading and changes
 * to the amounts end in CalcTotals(), so the figures shown follow the lines.
 */
#include "documents/journal/GeneralJournal.h"

#include "data/Database.h"
#include "documents/common/AccountGrid.h"
#include "documents/common/DocNoEdit.h"
#include "documents/common/DocumentControls.h"
#include "documents/common/FindConfigs.h"
#include "documents/common/ItemPickList.h"
#include "documents/common/LineGrid.h"
#include "documents/common/VoucherPrint.h"
#include "print/Format.h"
#include "shell/AppContext.h"
#include "ui/MatchCombo.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using DocumentControls::figureBox;

constexpr int NewAccountRight = 12;

// Each amount column names its opposite by position, so Debit is built with Credit (4) and Credit
// with Debit (3). These numbers come from the Column enum and fit only while the grid puts its
// amount columns after AccCode, AccName and Desc.
LineColumn amountColumn(const QString& word, const QString& field, int other)
{
    LineColumn c = AccountGrid::amountColumn(QString(13, QLatin1Char(' ')) + word, field);
    // A line carries one side: the other is refused silently while this one holds anything.
    c.otherColumn = other;
    return c;
}

} // namespace

// Static because it runs to produce the base class's argument, before any member of this window
// exists.
DocumentWindow::Params GeneralJournal::journalParams()
{
    Params p;
    p.tranType = JournalVoucher::TranType;
    p.caption = QStringLiteral("General Journal Voucher");
    p.heading = QStringLiteral("GENERAL JOURNAL VOUCHER");
    p.browseRight = 124;
    p.find = &FindConfigs::generalJournal();
    // post() takes its table and key column from the same storeLines(), so the shell and the saved
    // document agree on where the lines live.
    p.lines = JournalVoucher::storeLines();
    return p;
}

GeneralJournal::GeneralJournal(AppContext& ctx, QWidget* parent)
    : DocumentWindow(journalParams(), ctx, parent)
{
    setObjectName(QStringLiteral("GeneralJournal"));
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    buildHeader();
    buildGrid();
    buildTotals();
    buildButtons();
    // This comes last because clearDocument() and showDocument() use the grid, the header boxes
    // and the total boxes, which exist only after the build steps.
    start();
}

// The call belongs here and not in the base destructor: by then m_header would be destroyed and
// virtual calls would no longer reach this class's overrides.
GeneralJournal::~GeneralJournal()
{
    // A cell still being typed is taken now, while the lines and totals it updates exist.
    unload();
}

void GeneralJournal::buildHeader()
{
    auto* top = new QHBoxLayout;
    body()->addLayout(top);

    m_header = DocumentControls::headerBoxes(this, *context().AppConn);
    // An employee added elsewhere can be chosen on the next entry.
    DocumentControls::refillOnEntry(m_header.employees, context());
    m_header.docNo->setAlignment(Qt::AlignCenter);
    // palette() gives a copy, so the new colour shows only once the copy is set back.
    QPalette blue = m_header.docNo->palette();
    blue.setColor(QPalette::Text, Qt::blue);
    m_header.docNo->setPalette(blue);

    auto* left = new QFormLayout;
    left->addRow(QStringLiteral("Serial No"), m_header.docNo);
    left->addRow(QStringLiteral("Date"), m_header.date);
    top->addLayout(left);
    auto* right = new QFormLayout;
    right->addRow(QStringLiteral("Employee Reference"), m_header.employees);
    right->addRow(QStringLiteral("Description"), m_header.desc);
    right->addRow(QString(), m_header.cancelled);
    top->addLayout(right, 1);

    // Each call places its second widget right after its first, so the calls must run in this
    // order. buildGrid() continues the chain from the Cancelled box to the grid.
    setTabOrder(m_header.docNo, m_header.date);
    setTabOrder(m_header.date, m_header.employees);
    setTabOrder(m_header.employees, m_header.desc);
    setTabOrder(m_header.desc, m_header.cancelled);
}

void GeneralJournal::buildGrid()
{
    m_grid = new AccountGrid({amountColumn(QStringLiteral("Debit"), QStringLiteral("Debit"), Credit),
                              amountColumn(QStringLiteral("Credit"), QStringLiteral("Credit"), Debit)},
                             context(), this);
    // The date is read when the callback runs, not when the grid is built, so a date changed
    // before the account is entered is the one used.
    m_grid->setAfterAccount([this](const QString& code) {
        readAheadDocument(m_header.date->date());
        readAheadAccount(code, m_header.date->date());
    });
    m_grid->setObjectName(QStringLiteral("Grid"));
    body()->addWidget(m_grid, 1);
    setTabOrder(m_header.cancelled, m_grid);

    // A new code, name or description leaves the sums as they were, so only the two amount columns
    // cause a recalculation.
    m_grid->setAfterUpdate([this](int, int column) {
        if (column == Debit || column == Credit)
            CalcTotals();
    });
    // Escape and row removal report no column, so both recalculate regardless. Removing a line
    // with a debit of 100 must take 100 off the debit total.
    m_grid->setOnEscape([this] { CalcTotals(); });
    m_grid->setAfterRemove([this] { CalcTotals(); });
    setLineModel(m_grid->lines());
    m_accountList = m_grid->accountList();
}

void GeneralJournal::buildTotals()
{
    auto* row = new QHBoxLayout;
    m_words = DocumentControls::amountInWords(this, row);

    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("TFrame"));
    auto* grid = new QHBoxLayout(frame);
    auto* label = new QLabel(QStringLiteral("Totals"), frame);
    label->setObjectName(QStringLiteral("TLbl"));
    m_dTot = figureBox(frame, QStringLiteral("DTot"));
    m_cTot = figureBox(frame, QStringLiteral("CTot"));
    m_diff = new QLabel(frame);
    m_diff->setObjectName(QStringLiteral("DiffLbl"));
    QPalette red = m_diff->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    m_diff->setPalette(red);
    grid->addWidget(m_diff, 1);
    grid->addWidget(label);
    grid->addWidget(m_dTot);
    grid->addWidget(m_cTot);
    row->addWidget(frame, 2);
    body()->addLayout(row);
}

void GeneralJournal::buildButtons()
{
    auto button = [this](const QString& name, const QString& caption) {
        return addActionButton(name, caption);
    };
    m_newAccount = button(QStringLiteral("CA"), QStringLiteral("New Account"));
    m_voucher = button(QStringLiteral("PrintBill"), QStringLiteral("Voucher"));
    connect(m_newAccount, &QPushButton::clicked, this, &GeneralJournal::newAccount);
    // Printing goes through a save, since the preview is asked for by transaction number and not
    // from the lines on screen.
    connect(m_voucher, &QPushButton::clicked, this, [this] { saveWith(PrintVoucher); });
}

// ---------------------------------------------------------------------------- new and loaded

void GeneralJournal::clearDocument(qint64 nextDocNo)
{
    // The pick list is closed before the rows it was opened over are replaced.
    m_accountList->hideList();
    m_grid->lines()->clear(BlankRows);
    m_grid->setCurrentIndex(m_grid->lines()->index(0, 0));
    m_header.clear(nextDocNo);
    CalcTotals();
}

void GeneralJournal::showDocument(const LoadedDocument& doc)
{
    // fromLoaded() fills only the header part; the lines go straight from the loaded document into
    // the grid, and voucher() reads them back from there.
    const JournalVoucher v = JournalVoucher::fromLoaded(doc);
    m_accountList->hideList();
    m_grid->lines()->load(doc.lines, QStringLiteral("Serial"), BlankRows);
    m_grid->setCurrentIndex(m_grid->lines()->index(0, 0));
    m_header.show(v);
    CalcTotals();
}

// ---------------------------------------------------------------------------- lines and totals

JournalVoucher GeneralJournal::voucher() const
{
    JournalVoucher v;
    // The cast assigns the header part alone and leaves the voucher's lines untouched.
    static_cast<PostingValues::Header&>(v) = m_header.value();
    // Blank rows are copied too, so a line's position in the voucher equals its grid row.
    // focusControl() depends on this; dropping blanks here would send the cursor to the wrong row.
    for (const LineModel::Line& row : m_grid->lines()->lines())
        v.lines << JournalVoucher::Line{row.id,
                                        row.cells.at(AccCode),
                                        row.cells.at(AccName),
                                        row.cells.at(Desc),
                                        row.cells.at(Debit),
                                        row.cells.at(Credit)};
    return v;
}

void GeneralJournal::CalcTotals()
{
    const JournalVoucher::Totals t = JournalVoucher::totals(voucher().lines, context());
    m_dTot->setText(t.dTot);
    m_cTot->setText(t.cTot);
    m_words->setText(t.amountInWords);
    // The text is empty when the totals balance, which wipes an earlier difference message.
    m_diff->setText(t.difference);
}

// ---------------------------------------------------------------------------- header inputs

void GeneralJournal::newAccount()
{
    DocumentControls::bringUpChecked(context(), NewAccountRight, QStringLiteral("ModifyAccounts"), this);
}

// ---------------------------------------------------------------------------- saving

ValidationChain GeneralJournal::checks()
{
    // The totals are refreshed first, so a refusal about them matches the figures on screen.
    CalcTotals();
    // A new voucher has no number of its own and passes 0; an edited one passes its loaded number.
    return voucher().checks(context(), store(), AddMode ? 0 : loadedTranNo());
}

PostedDocument GeneralJournal::postDocument()
{
    return voucher().post(context(), QDateTime::currentDateTime());
}

void GeneralJournal::focusControl(const QString& objectName)
{
    DocumentWindow::focusControl(objectName);
    if (objectName != m_grid->objectName())
        return;
    // A refusal names the grid but not the row, so the row is looked up again. If the third row
    // holds the unknown account, line is 2 and its AccCode cell becomes current; if no account is
    // unknown, the current cell stays.
    if (const std::optional<int> line = voucher().unknownAccountLine(*context().AppConn))
        m_grid->setCurrentIndex(m_grid->lines()->index(*line, AccCode));
}

void GeneralJournal::printVoucher()
{
    VoucherPrint::preview(context(), VoucherTranNo, JournalVoucher::TranType, this);
}
