#pragma once

#include "documents/opening/OpeningStore.h"

#include <QDialog>
#include <QHash>

class LineGrid;
class QLineEdit;

// "Detail of Sale Invoices" (OBInvoices) and "Detail of Purchase Invoices" (OBBills): one
// party's open invoices or bills at the year's start. The dialog edits them in memory; the
// accounts opening window writes them with its own save, together with the party's line.
class OpenItemsDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int Rows = 100;
    enum Column { Number, Date, Amount };

    OpenItemsDialog(OpeningStore::Side side, qint64 partyCode, const QString& partyName,
                    const QList<OpeningStore::OpenItem>& items, QWidget* parent = nullptr);

    // The rows as typed; rows without a number or a date are left out.
    QList<OpeningStore::OpenItem> items() const;
    double total() const;
    // Why the rows cannot be taken as they stand (a row half given, an invoice given twice).
    std::optional<OpeningStore::Refusal> refusal() const;

    LineGrid* grid() const { return m_grid; }

private:
    void TotalValue();

    OpeningStore::Side m_side;
    qint64 m_partyCode = 0;
    // The DocNo each stored bill keeps, by its Serial.
    QHash<qint64, qint64> m_docNos;
    LineGrid* m_grid = nullptr;
    QLineEdit* m_total = nullptr;
};
