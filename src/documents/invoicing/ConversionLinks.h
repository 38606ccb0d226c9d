#pragma once

#include "documents/common/PostedDocument.h"
#include "documents/invoicing/Conversion.h"

#include <QString>

#include <optional>

class Database;

// The links a conversion leaves between two documents of one customer (or vendor) and year: the
// made document's number stamped on its source, and the source's number on an invoice made from a
// challan (D2). A source is always saved before what is made from it, so of two linked documents
// the one with the higher TranNo was made from the other; that tells the way a link runs, also
// between an invoice and a challan, which name each other whichever was made from which.
namespace ConversionLinks {

// What deleting or cancelling the document with that TranNo decides and writes, inside that
// transaction: a challan that a standing invoice was made from is refused (its goods stand on the
// invoice); the stamps that name the document on what it was made from are cleared, so that they
// never name a document that is gone or cancelled.
Linked whenRemoved(qint64 tranNo);
// The same for the save of an edited document that is cancelled.
void whenCancelled(PostedDocument& doc, bool cancelled);

// The refusal for the challan with that TranNo while invoices made from it stand ("Sale Invoice
// No. 5 was made from this delivery challan. ..."); nothing when none does.
std::optional<QString> madeFromChallan(const Database& db, qint64 challanTranNo);

// The standing document of the source's party and year that its stamp names, and whether the
// source was made from it (an older invoice or challan) rather than converted into it (a newer
// one). Nothing when the stamp names no such document.
struct Stamped
{
    qint64 docNo = 0;
    bool madeFrom = false;
};
std::optional<Stamped> stamped(const Database& db, const Conversion::Params& p, int fyid, qint64 sourceTranNo,
                               const QString& stamp);

} // namespace ConversionLinks
