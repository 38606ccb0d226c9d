#pragma once

#include "data/Recordset.h"

#include <QDialog>

class AgingGrid;
class LineModel;
class QLabel;
class QLineEdit;
class QTableView;

// The open invoices (PendingInvoices) or bills (PendingBills) of a receipt's or payment's party,
// with how each stands and the column totals. Enter or a double-click puts the chosen one on the
// caller's current settlement row; closing the window writes nothing.
class PendingPicker : public QDialog
{
    Q_OBJECT
public:
    // `list` is the party's open items as the pending query gives them, read when F4 was pressed.
    PendingPicker(AgingGrid* caller, Recordset list, const QString& partyCode, const QString& partyName,
                  QWidget* parent = nullptr);

    QTableView* grid() const { return m_grid; }
    const Recordset& list() const { return m_list; }

    // The totals boxes, by objectName (InvTxt, RetTxt, RecTxt, WHTxt, AdvTxt, DisTxt, TotTxt, BalTxt).
    QString totalText(const QString& objectName) const;
    QString countText() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose();
    void showPendingTotals();

    AgingGrid* m_caller;
    Recordset m_list;
    LineModel* m_model;
    QTableView* m_grid;
    QList<QLineEdit*> m_totals;
    QLabel* m_count;
};
