#include "documents/opening/OpeningBalancesAcc.h"

#include "data/Database.h"
#include "documents/common/AccountGrid.h"
#include "documents/common/DocumentControls.h"
#include "documents/common/ItemPickList.h"
#include "documents/opening/OpenItemsDialog.h"
#include "documents/opening/OpeningFYImport.h"
#include "documents/opening/OpeningPrint.h"
#include "print/Format.h"
#include "print/PreviewDlg.h"
#include "shell/AppContext.h"
#include "ui/Msg.h"
#include "ui/OneShotTimer.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include <cmath>

using OpeningStore::Side;

namespace {

constexpr int NewAccountRight = 12;

LineColumn amountColumn(const QString& word, int other)
{
    LineColumn c = AccountGrid::amountColumn(QString(18, QLatin1Char(' ')) + word, word);
    c.otherColumn = other; // one side per line: a filled other side refuses the edit silently
    c.notNegative = true;  // the side carries the sign
    return c;
}

} // namespace

OpeningBalancesAcc::OpeningBalancesAcc(AppContext& ctx, QWidget* parent) : QWidget(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("OpeningBalancesAcc"));
    setWindowTitle(QStringLiteral("Accounts Opening Balances"));
    auto* layout = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("ACCOUNTS OPENING BALANCES"), this);
    heading->setObjectName(QStringLiteral("Heading"));
    layout->addWidget(heading);

    m_tranNoBox = new QLineEdit(this);
    m_tranNoBox->setObjectName(QStringLiteral("TranNo"));
    m_tranNoBox->setVisible(false);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("Search Account"), this));
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("SearchBox"));
    searchRow->addWidget(m_search, 1);
    auto* findNext = new QPushButton(QStringLiteral("Find Next"), this);
    findNext->setObjectName(QStringLiteral("FindBttn"));
    searchRow->addWidget(findNext);
    layout->addLayout(searchRow);

    m_grid = new AccountGrid(
        {amountColumn(QStringLiteral("Debit"), Credit), amountColumn(QStringLiteral("Credit"), Debit)}, ctx,
        this);
    m_grid->setObjectName(QStringLiteral("Grid"));
    m_grid->setAfterUpdate([this](int, int column) {
        if (column == Debit || column == Credit)
            TotalValue();
    });
    m_grid->setOnEscape([this] { TotalValue(); });
    m_grid->setAfterRemove([this] { TotalValue(); });
    layout->addWidget(m_grid, 1);

    auto* totals = new QGroupBox(QStringLiteral("Totals"), this);
    auto* totalsRow = new QHBoxLayout(totals);
    m_diff = new QLabel(totals);
    m_diff->setObjectName(QStringLiteral("DiffLbl"));
    totalsRow->addWidget(m_diff, 1);
    m_dTot = DocumentControls::figureBox(totals, QStringLiteral("DTot"));
    m_cTot = DocumentControls::figureBox(totals, QStringLiteral("CTot"));
    totalsRow->addWidget(m_dTot);
    totalsRow->addWidget(m_cTot);
    layout->addWidget(totals);

    auto* buttons = new QHBoxLayout;
    auto button = [&](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
        m_buttons << b;
        return b;
    };
    QPushButton* importBal = button(QStringLiteral("ImportBal"), QStringLiteral("Import Balances"));
    QPushButton* invoices = button(QStringLiteral("PInvoices"), QStringLiteral("Customer Pending Invoices"));
    QPushButton* bills = button(QStringLiteral("PBills"), QStringLiteral("Vendor Pending Invoices"));
    QPushButton* newAccount = button(QStringLiteral("CA"), QStringLiteral("New Account"));
    QPushButton* saveButton = button(QStringLiteral("SaveBttn"), QStringLiteral("Save (Ctrl+S)"));
    QPushButton* cancel = button(QStringLiteral("CancelBttn"), QStringLiteral("Cancel"));
    QPushButton* print = button(QStringLiteral("PrintBill"), QStringLiteral("Print"));
    layout->addLayout(buttons);

    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reload(); });
    connect(print, &QPushButton::clicked, this, [this] { printList(); });
    connect(invoices, &QPushButton::clicked, this, [this] { openItems(Side::Invoices); });
    connect(bills, &QPushButton::clicked, this, [this] { openItems(Side::Bills); });
    connect(newAccount, &QPushButton::clicked, this, [this] {
        DocumentControls::bringUpChecked(m_ctx, NewAccountRight, QStringLiteral("ModifyAccounts"), this);
    });
    connect(importBal, &QPushButton::clicked, this, [this] {
        OpeningFYImport dialog(
            OpeningImport::Kind::Accounts, m_ctx, [this] { reload(); }, this);
        dialog.exec();
    });
    connect(m_search, &QLineEdit::textEdited, this, [this] { find(true); });
    connect(findNext, &QPushButton::clicked, this, [this] { find(false); });

    auto* ctrlS = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    ctrlS->setContext(Qt::WidgetWithChildrenShortcut);
    ctrlS->setAutoRepeat(false);
    connect(ctrlS, &QShortcut::activated, this, [saveButton] {
        if (saveButton->isEnabled())
            saveButton->click();
    });

    try {
        m_tranNo = OpeningStore::openingTranNo(*ctx.AppConn, ctx.FYID);
        m_accountCount = ctx.AppConn
                             ->scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE Level1ID IN "
                                                     "(SELECT TypeID FROM AccLevel1)"))
                             .toInt();
    } catch (const DbError& e) {
        Msg::info(this, QStringLiteral("Database Error"), e.text());
    }
    if (m_tranNo)
        m_tranNoBox->setText(QString::number(*m_tranNo));
    reload();
}

OpeningBalancesAcc::~OpeningBalancesAcc()
{
    if (m_ctx.TodayTimer)
        m_ctx.TodayTimer->arm();
}

void OpeningBalancesAcc::reload()
{
    m_parties.clear();
    m_grid->accountList()->hideList();
    Recordset lines;
    if (m_tranNo) {
        try {
            lines = m_ctx.AppConn->query(
                QStringLiteral("SELECT Serial, AccCode, AccName, Desc, Debit, Credit FROM "
                               "SubTransactions WHERE TranNo = ? ORDER BY Serial"),
                {*m_tranNo});
        } catch (const DbError& e) {
            Msg::info(this, QStringLiteral("Database Error"), e.text());
        }
    }
    // Beyond the chart's size (after an import or removed accounts) a few hundred blank lines stay.
    m_grid->lines()->load(lines, QStringLiteral("Serial"),
                          std::max(m_accountCount, lines.recordCount()) + SpareLines);
    m_grid->setCurrentIndex(m_grid->lines()->index(0, 0));
    TotalValue();
}

QList<OpeningStore::AccountLine> OpeningBalancesAcc::accountLines() const
{
    QList<OpeningStore::AccountLine> out;
    auto amount = [](const QVariant& v) {
        return v.isNull() || v.toString().isEmpty() ? std::nullopt : std::optional<double>(v.toDouble());
    };
    for (const LineModel::Line& line : m_grid->lines()->lines()) {
        if (line.cells.at(AccCode).toString().isEmpty())
            continue;
        out << OpeningStore::AccountLine{line.id, line.cells.at(AccCode).toLongLong(),
                                         line.cells.at(AccName).toString(), amount(line.cells.at(Debit)),
                                         amount(line.cells.at(Credit))};
    }
    return out;
}

void OpeningBalancesAcc::TotalValue()
{
    double debit = 0;
    double credit = 0;
    const LineModel* model = m_grid->lines();
    for (int r = 0; r < model->rowCount(); ++r) {
        debit += model->number(r, Debit);
        credit += model->number(r, Credit);
    }
    const QString d = Format::number(debit, Format::TwoPlaces);
    const QString c = Format::number(credit, Format::TwoPlaces);
    m_dTot->setText(d);
    m_cTot->setText(c);
    m_diff->setText(d == c ? QString()
                           : QStringLiteral("There is a difference of Rs. ") +
                                 Format::number(std::abs(d.toDouble() - c.toDouble()), Format::TwoPlaces) +
                                 QStringLiteral(" in totals."));
}

void OpeningBalancesAcc::setButtonsEnabled(bool on)
{
    for (QPushButton* b : m_buttons)
        b->setEnabled(on);
}

bool OpeningBalancesAcc::save()
{
    m_grid->finishEditing();
    const QList<OpeningStore::AccountLine> lines = accountLines();
    const QList<OpeningStore::PartyItems> parties = m_parties.values();
    if (const auto refused = OpeningStore::check(m_tranNo, lines, parties)) {
        Msg::info(this, refused->title, refused->text);
        return false;
    }
    setButtonsEnabled(false);
    bool saved = false;
    try {
        OpeningStore::save(*m_ctx.AppConn, m_ctx, *m_tranNo, lines, parties);
        saved = true;
    } catch (const DbError& e) {
        Msg::info(this, QStringLiteral("Database Error"),
                  QStringLiteral("The opening balances could not be saved; nothing was changed: ") +
                      e.text());
    }
    if (saved)
        reload();
    setButtonsEnabled(true);
    return saved;
}

void OpeningBalancesAcc::printList()
{
    // What prints is what is stored: the lines are saved first.
    if (!save())
        return;
    Print::Document doc;
    try {
        doc = OpeningPrint::accounts(m_ctx, *m_tranNo);
    } catch (const DbError& e) {
        Msg::info(this, QStringLiteral("Database Error"), e.text());
        return;
    }
    setButtonsEnabled(false);
    Print::PreviewDlg::showModal(doc, this);
    setButtonsEnabled(true);
}

void OpeningBalancesAcc::openItems(Side side)
{
    const int row = m_grid->currentIndex().row();
    if (row < 0)
        return;
    const QString code = m_grid->lines()->cell(row, AccCode).toString();
    if (code.isEmpty())
        return;
    const bool invoices = side == Side::Invoices;
    if (!code.startsWith(invoices ? QStringLiteral("120") : QStringLiteral("210"))) {
        Msg::info(this, invoices ? QStringLiteral("Select a Customer") : QStringLiteral("Select a Vendor"),
                  invoices ? QStringLiteral("You can only give pending sale invoices for a customer.")
                           : QStringLiteral("You can only give pending purchase invoices for a vendor."));
        return;
    }
    if (!m_tranNo) {
        Msg::info(
            this, QStringLiteral("Cannot Open"),
            QStringLiteral("This financial year has no opening transaction, so its open invoices cannot "
                           "be given."));
        return;
    }
    const qint64 party = code.toLongLong();
    const QPair<int, qint64> key{int(side), party};
    QList<OpeningStore::OpenItem> items;
    if (m_parties.contains(key)) {
        items = m_parties.value(key).items;
    } else {
        try {
            items = OpeningStore::loadItems(*m_ctx.AppConn, *m_tranNo, side, party);
        } catch (const DbError& e) {
            Msg::info(this, QStringLiteral("Database Error"), e.text());
            return;
        }
    }
    OpenItemsDialog dialog(side, m_grid->lines()->cell(row, AccName).toString(), items, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_parties.insert(key, OpeningStore::PartyItems{side, party, dialog.items()});
    m_grid->lines()->setCell(row, invoices ? Debit : Credit, dialog.total());
    TotalValue();
}

void OpeningBalancesAcc::find(bool fromStart)
{
    LineModel* model = m_grid->lines();
    const QString text = m_search->text();
    if (text.isEmpty()) {
        reload();
        return;
    }
    const int start = fromStart ? 0 : m_grid->currentIndex().row() + 1;
    for (int r = std::max(0, start); r < model->rowCount(); ++r) {
        if (model->cell(r, AccName).toString().contains(text, Qt::CaseInsensitive)) {
            m_grid->setCurrentIndex(model->index(r, AccName));
            if (!fromStart)
                m_grid->setFocus();
            return;
        }
    }
    m_grid->setCurrentIndex({});
}
