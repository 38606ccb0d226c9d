/*
 * Keeps the links between converted documents consistent. Links are plain document numbers held in
 * text columns, so each lookup also matches party, year and type, and compares TranNo to learn
 * which document came first. convert() calls stamped() before asking its question, while
 * whenRemoved() and whenCancelled() hand out a check and a write to be run later against the
 * database they are given.
 */
#include "documents/invoicing/ConversionLinks.h"

#include "data/Database.h"
#include "documents/common/DocumentStore.h"

namespace ConversionLinks {

namespace {

constexpr int InvoiceType = 32;
constexpr int ChallanType = 94;

struct Header
{
    qint64 tranNo = 0;
    int type = 0;
    int fyid = 0;
    QString docNo;
    QVariant party;
    QString text10;
};

// The indexes below follow the order of the SELECT list. A document without a number counts as not
// found, since no link could name it.
std::optional<Header> header(const Database& db, qint64 tranNo)
{
    const Recordset rs = db.query(QStringLiteral("SELECT TranType, FYID, DocNo, partycode2, text10 FROM "
                                                 "Transactions WHERE TranNo = ?"),
                                  {tranNo});
    if (rs.isEmpty() || rs.value(0, 2).isNull())
        return std::nullopt;
    return Header{tranNo,
                  rs.value(0, 0).toInt(),
                  rs.value(0, 1).toInt(),
                  rs.value(0, 2).toString(),
                  rs.value(0, 3),
                  rs.value(0, 4).toString().trimmed()};
}

// Clears the stamps naming the document on the documents of its party and year that it was made
// from (older ones). Columns come from the conversions' table only.
void clearStamps(const Database& db, qint64 tranNo)
{
    const std::optional<Header> made = header(db, tranNo);
    if (!made)
        return;
    for (const Conversion::Kind kind : Conversion::AllKinds) {
        const Conversion::Params& p = Conversion::params(kind);
        if (p.targetType != made->type)
            continue;
        QString sets = QStringLiteral("%1 = ''").arg(p.stampColumn);
        if (!p.stampDateColumn.isEmpty())
            sets += QStringLiteral(", %1 = ''").arg(p.stampDateColumn);
        // The pluses keep SQLite on the party's index: the year's older rows are many more.
        db.exec(QStringLiteral("UPDATE Transactions SET %1 WHERE partycode2 = ? AND %2 = ? AND +FYID = ? AND "
                               "+TranType = ? AND +TranNo < ?")
                    .arg(sets, p.stampColumn),
                {made->party, made->docNo, made->fyid, p.sourceType, tranNo});
    }
}

} // namespace

// Returns the refusal text, or nullopt when no standing invoice was made from the challan. An
// older invoice does not count, because the challan was then made from it.
std::optional<QString> madeFromChallan(const Database& db, qint64 challanTranNo)
{
    const std::optional<Header> challan = header(db, challanTranNo);
    if (!challan || challan->type != ChallanType)
        return std::nullopt;
    // Either link tells it: the invoice naming the challan, or the challan's stamp naming the
    // invoice; either way the invoice is the newer of the two.
    const std::optional<qint64> stamp = DocumentStore::parseDocNo(challan->text10);
    // UNION drops duplicates, so an invoice found through both links is listed once. An unreadable
    // or empty stamp is bound as null, which equals no DocNo, and leaves only the first half to
    // match.
    const Recordset rs = db.query(
        QStringLiteral("SELECT DocNo FROM Transactions WHERE partycode2 = ? AND D2 = ? AND FYID = ? AND "
                       "TranType = ? AND TranNo > ? AND COALESCE(\"Cancel\", 0) = 0 "
                       "UNION SELECT DocNo FROM Transactions WHERE FYID = ? AND TranType = ? AND DocNo = ? "
                       "AND partycode2 = ? AND TranNo > ? AND COALESCE(\"Cancel\", 0) = 0 ORDER BY 1"),
        {challan->party, challan->docNo, challan->fyid, InvoiceType, challanTranNo, challan->fyid,
         InvoiceType, stamp ? QVariant(*stamp) : QVariant(), challan->party, challanTranNo});
    if (rs.isEmpty())
        return std::nullopt;
    QStringList numbers;
    for (int r = 0; r < rs.recordCount(); ++r)
        numbers << rs.value(r, 0).toString();
    // Invoices 12 and 15 give "Sale Invoice No. 12, 15 were made from this delivery challan" and
    // ask to delete or cancel "the invoices".
    const bool one = numbers.size() == 1;
    return QStringLiteral(
               "Sale Invoice No. %1 %2 made from this delivery challan. Delete or cancel %3 before "
               "deleting or cancelling the challan.")
        .arg(numbers.join(QStringLiteral(", ")), one ? QStringLiteral("was") : QStringLiteral("were"),
             one ? QStringLiteral("the invoice") : QStringLiteral("the invoices"));
}

// Fits any document type, since madeFromChallan() returns nullopt for all but challans. tranNo is
// captured by value because both functions run after this call has returned.
Linked whenRemoved(qint64 tranNo)
{
    Linked linked;
    linked.stillHolds << [tranNo](const Database& db) { return madeFromChallan(db, tranNo); };
    linked.writes << [tranNo](const Database& db) { clearStamps(db, tranNo); };
    return linked;
}

void whenCancelled(PostedDocument& doc, bool cancelled)
{
    // A TranNo of 0 names no saved document, so there is nothing to check or clear.
    if (!cancelled || doc.tranNo == 0)
        return;
    // Appended, so checks and writes already in doc stay.
    const Linked linked = whenRemoved(doc.tranNo);
    doc.stillHolds += linked.stillHolds;
    doc.linkedWrites += linked.writes;
}

std::optional<Stamped> stamped(const Database& db, const Conversion::Params& p, int fyid, qint64 sourceTranNo,
                               const QString& stamp)
{
    const std::optional<qint64> docNo = DocumentStore::parseDocNo(stamp);
    if (!docNo)
        return std::nullopt;
    // Joining on the party keeps out a document that merely has the same number; a cancelled one
    // does not count either.
    const QVariant named = db.scalar(
        QStringLiteral(
            "SELECT n.TranNo FROM Transactions s JOIN Transactions n ON n.FYID = ? AND n.TranType = ? "
            "AND n.DocNo = ? AND n.partycode2 = s.partycode2 WHERE s.TranNo = ? "
            "AND COALESCE(n.\"Cancel\", 0) = 0"),
        {fyid, p.targetType, *docNo, sourceTranNo});
    if (named.isNull())
        return std::nullopt;
    if (named.toLongLong() > sourceTranNo)
        return Stamped{*docNo, false};
    // An older document is one the source was made from, where the conversion runs both ways.
    for (const Conversion::Kind kind : Conversion::AllKinds) {
        const Conversion::Params& back = Conversion::params(kind);
        if (back.sourceType == p.targetType && back.targetType == p.sourceType)
            return Stamped{*docNo, true};
    }
    return std::nullopt;
}

} // namespace ConversionLinks
