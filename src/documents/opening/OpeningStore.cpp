#include "documents/opening/OpeningStore.h"

#include "data/Database.h"
#include "money/Amount.h"
#include "shell/AppContext.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace OpeningStore {

namespace {

constexpr double MaxInvoiceNo = 99999999;
constexpr int CustomerType = 120;
constexpr int VendorType = 210;
const QString CannotSave = QStringLiteral("Cannot Save");

QString table(Side side)
{
    return side == Side::Invoices ? QStringLiteral("AgingDr") : QStringLiteral("AgingCr");
}

QVariant amountOrNull(const std::optional<double>& v)
{
    return v ? QVariant(Amount::round2(*v)) : QVariant();
}

std::optional<double> optionalOf(const QVariant& v)
{
    return v.isNull() ? std::nullopt : std::optional<double>(v.toDouble());
}

bool validInvoiceNo(const QString& typed)
{
    const std::optional<double> v = Amount::read(typed);
    return v && *v == std::floor(*v) && *v >= 0 && *v <= MaxInvoiceNo;
}

// Past the limit (or not a number at all) cents are no longer exact, and NaN would be stored as
// no amount while the save seems to succeed.
bool outOfRange(const std::optional<double>& v)
{
    return v && !Amount::inRange(*v);
}

const QString TooLarge = QStringLiteral(" is not a number or is too large (10,000,000,000,000 or more).");

// How the open-items machinery tells one invoice from another: its number and date, and for a
// bill also the DocNo it carries.
QString identity(Side side, const OpenItem& item)
{
    const QString date = item.date.toString(Qt::ISODate);
    if (side == Side::Invoices)
        return QString::number(item.number.trimmed().toLongLong()) + u'|' + date;
    return QString::number(item.docNo > 0 ? item.docNo : 1) + u'|' + item.number.trimmed() + u'|' + date;
}

// Every account of the lines in the chart; each party that keeps items of the right kind.
std::optional<Refusal> chartRefusal(const Database& db, const QList<AccountLine>& lines,
                                    const QList<PartyItems>& parties)
{
    for (const AccountLine& line : lines)
        if (db.scalar(QStringLiteral("SELECT 1 FROM AccLevel3 WHERE AccCode = ?"), {line.accCode}).isNull())
            return Refusal{CannotSave, QStringLiteral("Account ") + QString::number(line.accCode) +
                                           QStringLiteral(" is not in the chart of accounts. Select a "
                                                          "correct account.")};
    for (const PartyItems& party : parties) {
        const bool keeps = std::any_of(party.items.cbegin(), party.items.cend(),
                                       [](const OpenItem& item) { return item.isKept(); });
        if (!keeps)
            continue;
        const bool invoices = party.side == Side::Invoices;
        const QVariant type =
            db.scalar(QStringLiteral("SELECT Level1ID FROM AccLevel3 WHERE AccCode = ?"), {party.partyCode});
        if (type.isNull() || type.toInt() != (invoices ? CustomerType : VendorType))
            return Refusal{CannotSave,
                           QStringLiteral("Account ") + QString::number(party.partyCode) +
                               (invoices ? QStringLiteral(" is not a customer. Pending sale invoices can "
                                                          "only be given for a customer.")
                                         : QStringLiteral(" is not a vendor. Pending purchase invoices can "
                                                          "only be given for a vendor."))};
    }
    return std::nullopt;
}

Refused changedByAnother()
{
    return Refused({CannotSave, QStringLiteral("The opening balances were changed by another user after "
                                               "you opened them. Cancel to see the changes, then enter "
                                               "yours again.")});
}

void saveItems(const Database& db, int fyid, qint64 tranNo, const PartyItems& party)
{
    const QString t = table(party.side);
    const bool bills = party.side == Side::Bills;
    QSet<qint64> kept;
    for (const OpenItem& item : party.items)
        if (item.isKept() && item.serial > 0)
            kept.insert(item.serial);
    const Recordset stored = db.query(QStringLiteral("SELECT Serial FROM ") + t +
                                          QStringLiteral(" WHERE TranNo = ? AND PartyCode = ?"),
                                      {tranNo, party.partyCode});
    for (int r = 0; r < stored.recordCount(); ++r)
        if (!kept.contains(stored.value(r, 0).toLongLong()))
            db.removeByKey(t, QStringLiteral("Serial"), stored.value(r, 0));
    for (const OpenItem& item : party.items) {
        if (!item.isKept())
            continue;
        const QString date = item.date.toString(Qt::ISODate);
        const double amount = Amount::round2(item.amount.value_or(0.0));
        if (item.serial > 0) {
            // DocNo and DocNo2 of a stored bill stay: a payment names the bill by them.
            QStringList columns{QStringLiteral("TranDate"), QStringLiteral("TranDate2"),
                                QStringLiteral("TrAmount")};
            QVariantList values{date, date, amount};
            if (bills) {
                columns << QStringLiteral("VendorInvNo");
                values << item.number.trimmed();
            } else {
                columns << QStringLiteral("DocNo") << QStringLiteral("DocNo2");
                values << item.number.trimmed().toLongLong() << item.number.trimmed().toLongLong();
            }
            if (db.exec(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") +
                            columns.join(QStringLiteral(" = ?, ")) +
                            QStringLiteral(" = ? WHERE Serial = ? AND TranNo = ? AND PartyCode = ?"),
                        values + QVariantList{item.serial, tranNo, party.partyCode}) == 0)
                throw changedByAnother();
            continue;
        }
        QStringList columns{"TranNo",   "DocNo",    "DocNo2",     "TranDate", "TranDate2", "PartyCode",
                            "TranType", "TrAmount", "Return",     "Payment",  "WHTaxRt",   "WHTax",
                            "AdvAdj",   "Discount", "TotPayment", "FYID"};
        const qint64 docNo = bills ? 1 : item.number.trimmed().toLongLong();
        QVariantList values{tranNo,      docNo,  docNo, date, date, party.partyCode,
                            OpeningType, amount, 0.0,   0.0,  0.0,  0.0,
                            0.0,         0.0,    0.0,   fyid};
        if (bills) {
            columns << QStringLiteral("VendorInvNo");
            values << item.number.trimmed();
        }
        db.insert(t, columns, values);
    }
}

} // namespace

std::optional<qint64> openingTranNo(const Database& db, int fyid)
{
    const QVariant v =
        db.scalar(QStringLiteral("SELECT TranNo FROM Transactions WHERE TranType = ? AND FYID = ? "
                                 "ORDER BY DocNo, TranNo LIMIT 1"),
                  {OpeningType, fyid});
    if (v.isNull())
        return std::nullopt;
    return v.toLongLong();
}

QList<AccountLine> loadLines(const Database& db, qint64 tranNo)
{
    const Recordset rs =
        db.query(QStringLiteral("SELECT Serial, AccCode, AccName, Debit, Credit FROM SubTransactions "
                                "WHERE TranNo = ? ORDER BY Serial"),
                 {tranNo});
    QList<AccountLine> lines;
    for (int r = 0; r < rs.recordCount(); ++r)
        lines.append({rs.value(r, 0).toLongLong(), rs.value(r, 1).toLongLong(), rs.value(r, 2).toString(),
                      optionalOf(rs.value(r, 3)), optionalOf(rs.value(r, 4))});
    return lines;
}

QList<OpenItem> loadItems(const Database& db, qint64 tranNo, Side side, qint64 partyCode)
{
    const QString number = side == Side::Invoices ? QStringLiteral("DocNo") : QStringLiteral("VendorInvNo");
    const Recordset rs = db.query(QStringLiteral("SELECT Serial, ") + number +
                                      QStringLiteral(", TranDate, TrAmount, DocNo FROM ") + table(side) +
                                      QStringLiteral(" WHERE TranNo = ? AND PartyCode = ? ORDER BY Serial"),
                                  {tranNo, partyCode});
    QList<OpenItem> items;
    for (int r = 0; r < rs.recordCount(); ++r)
        items.append({rs.value(r, 0).toLongLong(), rs.value(r, 1).toString(),
                      QDate::fromString(rs.value(r, 2).toString(), Qt::ISODate), optionalOf(rs.value(r, 3)),
                      rs.value(r, 4).toLongLong()});
    return items;
}

double total(const QList<OpenItem>& items)
{
    double sum = 0;
    for (const OpenItem& item : items)
        if (item.isKept())
            sum += item.amount.value_or(0.0);
    return Amount::round2(sum);
}

QString closingStockText()
{
    return QStringLiteral("Account %1 holds the closing stock, which the program writes itself. Give the "
                          "value of the opening stock as a debit on Opening Inventory (%2) instead.")
        .arg(ClosingStockAccount)
        .arg(OpeningInventoryAccount);
}

double stockValue(const Database& db, qint64 tranNo)
{
    return Amount::round2(
        db.scalar(
              QStringLiteral("SELECT COALESCE(SUM(f.ItemValue), 0) FROM StockFlow f LEFT JOIN StockLevel3 s "
                             "ON s.ItemCode = f.ItemCode WHERE f.TranNo = ? AND "
                             "UPPER(COALESCE(s.CatID, '')) <> 'SERVICE'"),
              {tranNo})
            .toDouble());
}

std::optional<Refusal> checkItems(const PartyItems& party)
{
    QSet<QString> seen;
    for (const OpenItem& item : party.items) {
        if (!item.isKept())
            continue;
        if (party.side == Side::Invoices && !validInvoiceNo(item.number))
            return Refusal{CannotSave, QStringLiteral("Invoice no. ") + item.number +
                                           QStringLiteral(" is not a number up to 99,999,999.")};
        if (party.side == Side::Bills && item.number.size() > 250)
            return Refusal{CannotSave, QStringLiteral("A vendor's invoice no. is at most 250 characters.")};
        if (outOfRange(item.amount))
            return Refusal{CannotSave, QStringLiteral("The amount of invoice ") + item.number + TooLarge};
        if (item.amount && *item.amount < 0)
            return Refusal{CannotSave, QStringLiteral("The amount of invoice ") + item.number +
                                           QStringLiteral(" is negative. Give an amount of 0 or more.")};
        // Two rows of one invoice would be taken as one invoice of their sum.
        const QString key = identity(party.side, item);
        if (seen.contains(key))
            return Refusal{CannotSave, QStringLiteral("Invoice no. ") + item.number.trimmed() +
                                           QStringLiteral(" of ") +
                                           item.date.toString(QStringLiteral("dd-MM-yyyy")) +
                                           QStringLiteral(" is given twice for account ") +
                                           QString::number(party.partyCode) +
                                           QStringLiteral(". Give each invoice once.")};
        seen.insert(key);
    }
    return std::nullopt;
}

std::optional<Refusal> check(const std::optional<qint64>& tranNo, const QList<AccountLine>& lines,
                             const QList<PartyItems>& parties)
{
    if (!tranNo)
        return Refusal{CannotSave,
                       QStringLiteral("This financial year has no opening transaction, so its opening "
                                      "balances cannot be saved.")};
    for (const AccountLine& line : lines) {
        const QString account = QString::number(line.accCode);
        if (line.debit && line.credit)
            return Refusal{CannotSave, QStringLiteral("Give the balance of account ") + account +
                                           QStringLiteral(" either as a debit or as a credit.")};
        if (outOfRange(line.debit) || outOfRange(line.credit))
            return Refusal{CannotSave, QStringLiteral("The balance of account ") + account + TooLarge};
        if ((line.debit && *line.debit < 0) || (line.credit && *line.credit < 0))
            return Refusal{CannotSave,
                           QStringLiteral("The balance of account ") + account +
                               QStringLiteral(" is negative. Give it on its own side as an amount "
                                              "of 0 or more.")};
        if (line.accCode == ClosingStockAccount &&
            (Amount::cents(line.debit.value_or(0)) != 0 || Amount::cents(line.credit.value_or(0)) != 0))
            return Refusal{QStringLiteral("Closing Inventory"), closingStockText()};
    }
    for (const PartyItems& party : parties)
        if (const std::optional<Refusal> refused = checkItems(party))
            return refused;
    return std::nullopt;
}

void save(const Database& db, const AppContext& ctx, qint64 tranNo, const QList<AccountLine>& lines,
          const QList<PartyItems>& parties)
{
    Transaction tx(db);
    if (const std::optional<Refusal> refused = check(tranNo, lines, parties))
        throw Refused(*refused);
    // The chart as it stands now: an account deleted since the window read it is not written.
    if (const std::optional<Refusal> refused = chartRefusal(db, lines, parties))
        throw Refused(*refused);
    QSet<qint64> kept;
    for (const AccountLine& line : lines)
        if (line.serial > 0)
            kept.insert(line.serial);
    const Recordset stored =
        db.query(QStringLiteral("SELECT Serial FROM SubTransactions WHERE TranNo = ?"), {tranNo});
    for (int r = 0; r < stored.recordCount(); ++r)
        if (!kept.contains(stored.value(r, 0).toLongLong()))
            db.removeByKey(QStringLiteral("SubTransactions"), QStringLiteral("Serial"), stored.value(r, 0));
    const QStringList columns{"TranNo", "AccCode", "AccName", "Desc", "Debit", "Credit"};
    for (const AccountLine& line : lines) {
        const QVariantList values{tranNo,
                                  line.accCode,
                                  line.accName,
                                  QString::fromLatin1(BroughtForward),
                                  amountOrNull(line.debit),
                                  amountOrNull(line.credit)};
        if (line.serial > 0) {
            if (db.exec(QStringLiteral("UPDATE SubTransactions SET TranNo = ?, AccCode = ?, AccName = ?, "
                                       "\"Desc\" = ?, Debit = ?, Credit = ? WHERE Serial = ? AND TranNo = ?"),
                        values + QVariantList{line.serial, tranNo}) == 0)
                throw changedByAnother();
        } else {
            db.insert(QStringLiteral("SubTransactions"), columns, values);
        }
    }
    for (const PartyItems& party : parties)
        saveItems(db, ctx.FYID, tranNo, party);
    tx.commit();
}

} // namespace OpeningStore
