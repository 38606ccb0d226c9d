#pragma once

#include "print/ReportData.h"

#include <QVariant>

#include <functional>

// The rows of a print of many ledgers: one flat row per printed line, code by code, each with its
// code's columns (the head) and then the line's own. A code without printed lines gives one row
// whose line columns are null. The lines are read as the print asks for them, a code's page of
// `pageLines` at a time, so that a year's lines are never held.
namespace LedgerStream {

struct Code
{
    QVariant key;      // handed to the page reader
    QVariantList head; // the code's columns
    qint64 lines = 0;  // at most printed
};

// At most `limit` lines of the code `key` after the line `after` (null: from the first).
using Page = std::function<QList<QVariantList>(const QVariant& key, const QVariantList* after, int limit)>;

// `columns`: the head's then the lines'; `lineFields` picks a page row's fields in that order
// (empty: the whole row).
Print::ReportData data(const QStringList& columns, QList<Code> codes, Page page, QList<int> lineFields,
                       int pageLines);

} // namespace LedgerStream
