#include "documents/opening/OpeningStore.h"

#include "data/Database.h"
#include "money/Amount.h"
#include "shell/AppContext.h"

#include <QSet>

#include <cmath>

namespace OpeningStore {

namespace {

constexpr double MaxInvoiceNo = 99999999;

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
            db.updateByKey(t, QStringLiteral("Serial"), item.serial, columns, values);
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
    const Recordset rs =
        db.query(QStringLiteral("SELECT Serial, ") + number + QStringLiteral(", TranDate, TrAmount FROM ") +
                     table(side) + QStringLiteral(" WHERE TranNo = ? AND PartyCode = ? ORDER BY Serial"),
                 {tranNo, partyCode});
    QList<OpenItem> items;
    for (int r = 0; r < rs.recordCount(); ++r)
        items.append({rs.value(r, 0).toLongLong(), rs.value(r, 1).toString(),
                      QDate::fromString(rs.value(r, 2).toString(), Qt::ISODate), optionalOf(rs.value(r, 3))});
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

std::optional<Refusal> check(const std::optional<qint64>& tranNo, const QList<AccountLine>& lines,
                             const QList<PartyItems>& parties)
{
    const QString cannotSave = QStringLiteral("Cannot Save");
    if (!tranNo)
        return Refusal{cannotSave,
                       QStringLiteral("This financial year has no opening transaction, so its opening "
                                      "balances cannot be saved.")};
    for (const AccountLine& line : lines) {
        if (line.debit && line.credit)
            return Refusal{cannotSave, QStringLiteral("Give the balance of account ") +
                                           QString::number(line.accCode) +
                                           QStringLiteral(" either as a debit or as a credit.")};
        if ((line.debit && *line.debit < 0) || (line.credit && *line.credit < 0))
            return Refusal{cannotSave,
                           QStringLiteral("The balance of account ") + QString::number(line.accCode) +
                               QStringLiteral(" is negative. Give it on its own side as an amount "
                                              "of 0 or more.")};
    }
    for (const PartyItems& party : parties)
        for (const OpenItem& item : party.items) {
            if (!item.isKept())
                continue;
            if (party.side == Side::Invoices && !validInvoiceNo(item.number))
                return Refusal{cannotSave, QStringLiteral("Invoice no. ") + item.number +
                                               QStringLiteral(" is not a number up to 99,999,999.")};
            if (party.side == Side::Bills && item.number.size() > 250)
                return Refusal{cannotSave,
                               QStringLiteral("A vendor's invoice no. is at most 250 characters.")};
            if (item.amount && *item.amount < 0)
                return Refusal{cannotSave, QStringLiteral("The amount of invoice ") + item.number +
                                               QStringLiteral(" is negative. Give an amount of 0 or more.")};
        }
    return std::nullopt;
}

void save(const Database& db, const AppContext& ctx, qint64 tranNo, const QList<AccountLine>& lines,
          const QList<PartyItems>& parties)
{
    if (const std::optional<Refusal> refused = check(tranNo, lines, parties))
        throw DbError(refused->text);
    Transaction tx(db);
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
        if (line.serial > 0)
            db.updateByKey(QStringLiteral("SubTransactions"), QStringLiteral("Serial"), line.serial, columns,
                           values);
        else
            db.insert(QStringLiteral("SubTransactions"), columns, values);
    }
    for (const PartyItems& party : parties)
        saveItems(db, ctx.FYID, tranNo, party);
    tx.commit();
}

} // namespace OpeningStore
