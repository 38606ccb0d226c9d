#include "devtools/BenchReceipts.h"

#include "data/Database.h"
#include "devtools/BenchBook.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/receipts/ReceiptQuery.h"
#include "shell/AppContext.h"

#include <memory>

namespace BenchReceipts {

namespace {

// The month of the year's latest receipt: a month as full as the book has.
ReceiptFilter latestMonth(BenchBook& book, RecPaySide side)
{
    const QDate last = QDate::fromString(
        book.db()
            .scalar(QStringLiteral("SELECT MAX(TranDate) FROM Transactions WHERE FYID = ? AND TranType = ?"),
                    {book.ctx().FYID, ReceiptQuery::types(side).bank})
            .toString(),
        Qt::ISODate);
    ReceiptFilter f;
    const QDate day = last.isValid() ? last : book.ctx().FYStart;
    f.from = QDate(day.year(), day.month(), 1);
    f.to = f.from->addMonths(1).addDays(-1);
    return f;
}

// What the window's Display reads: the totals and the grid's first page.
BenchOperation firstScreen(BenchBook& book, const QString& name, RecPaySide side, bool month)
{
    auto found = std::make_shared<qint64>(0);
    BenchOperation op;
    op.name = name;
    op.run = [&book, side, month, found] {
        const ReceiptQuery q(book.db(), book.ctx().FYID, side);
        const ReceiptFilter f = month ? latestMonth(book, side) : ReceiptFilter{};
        *found = q.totals(f).documents;
        q.page(f, nullptr, PagedRowsModel::DefaultPageSize);
    };
    op.note = [found] { return QStringLiteral("%1 documents").arg(*found); };
    return op;
}

} // namespace

QList<BenchOperation> operations(BenchBook& book)
{
    return {
        firstScreen(book, QStringLiteral("receipts report a month"), RecPaySide::Receipts, true),
        firstScreen(book, QStringLiteral("receipts report year first screen"), RecPaySide::Receipts, false),
        firstScreen(book, QStringLiteral("payments report a month"), RecPaySide::Payments, true)};
}

} // namespace BenchReceipts
