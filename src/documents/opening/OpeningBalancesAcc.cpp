/*
 * Edits the opening balances of the year's accounts and holds the open invoices of parties in
 * m_parties until one save writes both. reload() drops unsaved work, reads the lines of the
 * opening transaction and refreshes the stock value and totals. openItems() lets the user edit the
 * invoices of the current row's party and puts their total into that row. save() checks lines and
 * parties together, asks when Opening Inventory differs from the stock value, and then writes.
 * tranNo() is empty for a year without an opening transaction, so it must be tested before it is
 * dereferenced.
 */
#include "documents/opening/OpeningBalancesAcc.h"

#include "data/Database.h"
#include "documents/common/AccountGrid.h"
#include "documents/common/DocumentControls.h"
#include "documents/common/ItemPickList.h"
#include "documents/opening/OpenItemsDialog.h"
#include "documents/opening/OpeningFYImport.h"
#include "documents/opening/OpeningPrint.h"
#include "money/Amount.h"
#include "print/Format.h"
#include "shell/AppContext.h"
#include "ui/Msg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

using OpeningStore::Side;

namespace {

constexpr int NewAccountRight = 12;

// other is the index of the opposite amount column: Debit is built with Credit and Credit with
// Debit, so the rule works both ways.
LineColumn amountColumn(const QString& word, int other)
{
    LineColumn c = AccountGrid::amountColumn(QString(18, QLatin1Char(' ')) + word, word);
    c.otherColumn = other; // one side per line: a filled other side refuses the edit silently
    c.notNegative = true;  // the side carries the sign
    return c;
}

} // namespace

OpeningBalancesAcc::OpeningBalancesAcc(AppContext& ctx, QWidget* parent)
    : OpeningWindow(ctx, QStringLiteral("OpeningBalancesAcc"), QStringLiteral("Accounts Opening Balances"),
                    QStringLiteral("ACCOUNTS OPENING BALANCES"), parent)
{
    auto* tranNoBox = new QLineEdit(tranNo() ? QString::number(*tranNo()) : QString(), this);
    tranNoBox->setObjectName(QStringLiteral("TranNo"));
    tranNoBox->setVisible(false);

    // Joins the body before the grid so that the search stands above it, but is filled later,
    // because addSearch() needs the finished grid.
    auto* searchRow = new QHBoxLayout;
    body()->addLayout(searchRow);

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
    // The program writes the closing stock account; an opening on it would count the stock twice.
    m_grid->setItemRule([](int, const LineGrid::ItemRef& account) {
        // An empty Message accepts the account; one with a title and text refuses it and tells the
        // user why.
        return account.items->value(account.row, QStringLiteral("AccCode")).toLongLong() ==
                       OpeningStore::ClosingStockAccount
                   ? LineColumn::Message{QStringLiteral("Closing Inventory"),
                                         OpeningStore::closingStockText()}
                   : LineColumn::Message{};
    });
    body()->addWidget(m_grid, 1);
    addSearch(searchRow, QStringLiteral("Search Account"), m_grid, AccName);

    auto* totals = new QGroupBox(QStringLiteral("Totals"), this);
    auto* totalsRow = new QHBoxLayout(totals);
    m_diff = new QLabel(totals);
    m_diff->setObjectName(QStringLiteral("DiffLbl"));
    totalsRow->addWidget(m_diff, 1);
    m_dTot = DocumentControls::figureBox(totals, QStringLiteral("DTot"));
    m_cTot = DocumentControls::figureBox(totals, QStringLiteral("CTot"));
    totalsRow->addWidget(m_dTot);
    totalsRow->addWidget(m_cTot);
    body()->addWidget(totals);
    m_stock = new QLabel(this);
    m_stock->setObjectName(QStringLiteral("StockLbl"));
    body()->addWidget(m_stock);

    auto* row = new QHBoxLayout;
    QPushButton* importBal = addButton(row, QStringLiteral("ImportBal"), QStringLiteral("Import Balances"));
    QPushButton* invoices =
        addButton(row, QStringLiteral("PInvoices"), QStringLiteral("Customer Pending Invoices"));
    QPushButton* bills = addButton(row, QStringLiteral("PBills"), QStringLiteral("Vendor Pending Invoices"));
    QPushButton* newAccount = addButton(row, QStringLiteral("CA"), QStringLiteral("New Account"));
    QPushButton* saveButton = addButton(row, QStringLiteral("SaveBttn"), QStringLiteral("Save (Ctrl+S)"));
    QPushButton* cancel = addButton(row, QStringLiteral("CancelBttn"), QStringLiteral("Cancel"));
    QPushButton* print = addButton(row, QStringLiteral("PrintBill"), QStringLiteral("Print"));
    body()->addLayout(row);
    saveOnCtrlS(saveButton);

    connect(saveButton, &QPushButton::clicked, this, [this] { save(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reload(); });
    // The report is built in a callback, so tranNo() is dereferenced only when saveAndPrint()
    // calls it, not when the button is connected.
    connect(print, &QPushButton::clicked, this,
            [this] { saveAndPrint([this] { return OpeningPrint::accounts(context(), *tranNo()); }); });
    connect(invoices, &QPushButton::clicked, this, [this] { openItems(Side::Invoices); });
    connect(bills, &QPushButton::clicked, this, [this] { openItems(Side::Bills); });
    connect(newAccount, &QPushButton::clicked, this, [this] {
        DocumentControls::bringUpChecked(context(), NewAccountRight, QStringLiteral("ModifyAccounts"), this);
    });
    // After an import the grid is reloaded with exactly the stored lines, without the blank ones a
    // normal reload adds.
    connect(importBal, &QPushButton::clicked, this, [this] {
        OpeningFYImport dialog(
            OpeningImport::Kind::Accounts, context(), [this] { reload(Lines::StoredOnly); }, this);
        dialog.exec();
    });

    // The number of accounts under an existing top level sets how many lines reload() offers, so
    // it must be read first. If the query fails, the error is shown and the window still opens
    // with the count it had.
    try {
        m_accountCount = ctx.AppConn
                             ->scalar(QStringLiteral("SELECT COUNT(*) FROM AccLevel3 WHERE Level1ID IN "
                                                     "(SELECT TypeID FROM AccLevel1)"))
                             .toInt();
    } catch (const DbError& e) {
        failed(QString(), e.text());
    }
    reload();
}

// Throws away what has not been saved: typed lines and the invoices accepted in the dialogs.
// Cancel relies on this. With 300 accounts and 320 stored lines, a normal reload shows 320 +
// SpareLines lines, StoredOnly just the 320.
void OpeningBalancesAcc::reload(Lines shown)
{
    m_parties.clear();
    m_grid->accountList()->hideList();
    // Stays empty when there is no opening transaction or the query fails; the grid is then loaded
    // without stored lines, not left with the old ones.
    Recordset lines;
    if (tranNo()) {
        try {
            lines = context().AppConn->query(
                QStringLiteral("SELECT Serial, AccCode, AccName, \"Desc\", Debit, Credit FROM "
                               "SubTransactions WHERE TranNo = ? ORDER BY Serial"),
                {*tranNo()});
        } catch (const DbError& e) {
            failed(QString(), e.text());
        }
    }
    // Beyond the chart's size (after an import or removed accounts) a few hundred blank lines stay.
    m_grid->lines()->load(lines, QStringLiteral("Serial"),
                          shown == Lines::StoredOnly
                              ? lines.recordCount()
                              : std::max(m_accountCount, lines.recordCount()) + SpareLines);
    m_grid->setCurrentIndex(m_grid->lines()->index(0, 0));
    // Must run before TotalValue(), which writes m_stockValue into the label.
    showStockValue();
    TotalValue();
}

// Refreshes only m_stockValue; the label changes at the next TotalValue(). Without a transaction,
// or after a database error, the earlier value stays.
void OpeningBalancesAcc::showStockValue()
{
    if (!tranNo())
        return;
    try {
        m_stockValue = OpeningStore::stockValue(*context().AppConn, *tranNo());
    } catch (const DbError& e) {
        failed(QString(), e.text());
    }
}

// Net balance of the Opening Inventory account over all its lines, debit positive. Adding whole
// cents avoids drift from repeated double additions: a debit of 1500.25 and a credit of 200.00 on
// two lines give 150025 - 20000 = 130025 cents, or 1300.25.
double OpeningBalancesAcc::openingInventory() const
{
    const LineModel* model = m_grid->lines();
    qint64 cents = 0;
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->cell(r, AccCode).toLongLong() == OpeningStore::OpeningInventoryAccount)
            cents += Amount::cents(model->number(r, Debit)) - Amount::cents(model->number(r, Credit));
    return Amount::fromCents(cents);
}

// Collects the lines to check and save. A line without an account code is left out even if it has
// an amount; line.id carries the key the line was loaded with.
QList<OpeningStore::AccountLine> OpeningBalancesAcc::accountLines() const
{
    QList<OpeningStore::AccountLine> out;
    // An empty cell becomes nullopt, while a typed 0 stays an amount of 0.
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

// Redraws the totals, the difference and the stock comparison from the grid. It reads m_stockValue
// as last loaded and does not query the database, so it can run after each edit.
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
    m_stock->setText(
        QStringLiteral("Opening stock (Inventory Opening Balances): ") +
        Format::number(m_stockValue, Format::TwoPlaces) +
        QStringLiteral("    Opening Inventory (%1) here: ").arg(OpeningStore::OpeningInventoryAccount) +
        Format::number(openingInventory(), Format::TwoPlaces));
}

// Returns false when the check refuses, when the user answers no, or when the write fails. The
// grid and m_parties are not reset here on the first two, so the user can correct and try again.
bool OpeningBalancesAcc::save()
{
    // Must precede accountLines(), or a value still in the cell editor would be missing from the
    // list.
    m_grid->finishEditing();
    // Lines and parties are copied once, so the lists that are checked are the very ones that are
    // written.
    const QList<OpeningStore::AccountLine> lines = accountLines();
    const QList<OpeningStore::PartyItems> parties = m_parties.values();
    // tranNo() is passed as an optional, so a year without an opening transaction has to be turned
    // away here: the write below dereferences it.
    if (const auto refused = OpeningStore::check(tranNo(), lines, parties)) {
        Msg::info(this, refused->title, refused->text);
        return false;
    }
    // The statements take the opening stock from Opening Inventory, not from the stock lines.
    showStockValue();
    TotalValue();
    // Compared in whole cents, so a tiny rounding difference between the doubles raises no
    // question. The question comes only when the figures differ, and the user may still save; a
    // difference here is a warning, not a refusal.
    if (Amount::cents(openingInventory()) != Amount::cents(m_stockValue) &&
        !Msg::yesNo(this, QStringLiteral("Opening Inventory"),
                    QStringLiteral("The opening stock entered in Inventory Opening Balances is worth %1, but "
                                   "Opening Inventory (%2) carries %3 here. The income statement takes the "
                                   "opening stock from Opening Inventory. Do you want to save anyway?")
                        .arg(Format::number(m_stockValue, Format::TwoPlaces))
                        .arg(OpeningStore::OpeningInventoryAccount)
                        .arg(Format::number(openingInventory(), Format::TwoPlaces))))
        return false;
    // The callback uses lines and parties by reference, which live until save() returns.
    return writeLines(QStringLiteral("The opening balances could not be saved; nothing was changed"),
                      [&] { OpeningStore::save(*context().AppConn, context(), *tranNo(), lines, parties); });
}

// Edits the open invoices of the party on the current row. The result stays in m_parties until
// save(); a row without an account is ignored silently.
void OpeningBalancesAcc::openItems(Side side)
{
    const int row = m_grid->currentIndex().row();
    if (row < 0)
        return;
    const QString code = m_grid->lines()->cell(row, AccCode).toString();
    if (code.isEmpty())
        return;
    const bool invoices = side == Side::Invoices;
    // The side is told by the code's first digits: 1200045 passes as a customer and 2100007 as a
    // vendor, and each is refused for the other button.
    if (!code.startsWith(invoices ? QStringLiteral("120") : QStringLiteral("210"))) {
        Msg::info(this, invoices ? QStringLiteral("Select a Customer") : QStringLiteral("Select a Vendor"),
                  invoices ? QStringLiteral("You can only give pending sale invoices for a customer.")
                           : QStringLiteral("You can only give pending purchase invoices for a vendor."));
        return;
    }
    if (!tranNo()) {
        Msg::info(
            this, QStringLiteral("Cannot Open"),
            QStringLiteral("This financial year has no opening transaction, so its open invoices cannot "
                           "be given."));
        return;
    }
    const qint64 party = code.toLongLong();
    // The side is part of the key, which keeps sale and purchase invoices apart in the same map.
    const QPair<int, qint64> key{int(side), party};
    QList<OpeningStore::OpenItem> items;
    // Invoices accepted earlier but not yet saved take precedence over the stored ones; loading
    // again would lose those edits.
    if (m_parties.contains(key)) {
        items = m_parties.value(key).items;
    } else {
        try {
            items = OpeningStore::loadItems(*context().AppConn, *tranNo(), side, party);
        } catch (const DbError& e) {
            // Stops before the dialog opens. An empty list shown after a failed load could be
            // accepted and would then stand for the party's invoices at the save.
            failed(QString(), e.text());
            return;
        }
    }
    // exec() is modal, so the user cannot move or delete grid lines meanwhile and row still points
    // to the same party afterwards.
    OpenItemsDialog dialog(side, party, m_grid->lines()->cell(row, AccName).toString(), items, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Replaces any earlier entry for this party. A cancelled dialog returns above, leaving both
    // the entry and the row's amount as they were.
    m_parties.insert(key, OpeningStore::PartyItems{side, party, dialog.items()});
    // The invoices' total overwrites the amount on the party's own side, Debit for a customer and
    // Credit for a vendor: 100.00, 250.50 and 49.50 give 400.00.
    m_grid->lines()->setCell(row, invoices ? Debit : Credit, dialog.total());
    TotalValue();
}
