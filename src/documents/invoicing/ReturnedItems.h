#pragma once

#include "documents/common/PostedDocument.h"
#include "documents/invoicing/ReturnSide.h"
#include "documents/invoicing/SaleInvoice.h"

#include <QList>
#include <QString>
#include <QVariantList>
#include <QVector>

#include <optional>

class Database;

// What the returns naming an invoice (bill) took back of it, item by item. The return's check of
// how much more may come back and the invoice's check that an edit keeps what was returned count
// it with the one query below.
namespace ReturnedItems {

// An invoice's (bill's) key in the open-invoice rows, which its returns' rows carry too.
struct Key
{
    int fyid = 0;
    qint64 docNo = 0;
    QString date; // ISO
    qint64 party = 0;
    QString vendorNo; // bills: the vendor's number, trimmed
};

// The key's test on the open-invoice rows (of the side's table) under `alias`, and its values in
// that order. A bill's vendor number stored with blanks around it is the same number.
QString match(const ReturnSide& side, const QString& alias);
QVariantList values(const ReturnSide& side, const Key& key);

// The key of the stored invoice (bill) with that TranNo, as it is in the database now; nullopt
// when there is none. Throws DbError.
std::optional<Key> stored(const Database& db, qint64 tranNo);

// Item codes compare without regard to case or blanks around them, as the column does.
QString itemKey(const QVariant& code);
// A quantity as messages show it: 10, 2.5.
QString quantityText(double quantity);

struct Item
{
    QString code;
    QString name;
    double quantity = 0;
};
// Of each item, what the returns naming the key took back, in the order first returned: returns
// not cancelled, the one saved as `besides` left out. Throws DbError.
QList<Item> taken(const Database& db, const ReturnSide& side, const Key& key, qint64 besides = 0);

// The save check of an edited invoice (bill) that the side's returns can name: refused when for
// some item its returns took back more than the edited lines hold. Keyed by the stored invoice,
// whose identity cannot change while returns name it. Run by the checks and again inside the
// save's transaction, where a return saved meanwhile by another clerk counts.
StillHolds keeps(const ReturnSide& side, qint64 tranNo, const QVector<SaleInvoiceLine>& lines);

} // namespace ReturnedItems
