#pragma once

#include "data/Recordset.h"
#include "masters/common/ChartLevelFrame.h"

#include <QString>

#include <functional>

// The rows of one chart level behind its ChartLevelFrame: the row set, the column that keys a
// row (its code) and the column the list shows (its name). It lists the rows in the frame,
// keeps the row set's current row and the list's highlighted row the same, and shows the
// current row's code and name in the frame's boxes. What else a level shows, and what a
// change of row does to the levels below, stays with the window.
//
//   ChartLevelBinding m_accounts{"AccCode", "AccName"};        // a member of the window
//   m_accounts.bind(m_l3, this, [this] { showAccount(); });   // in its constructor
//   m_accounts.load(ChartAccounts::accounts(db(), subCode), code);
//   showAccount();                                            // calls m_accounts.showCurrent()
class ChartLevelBinding
{
public:
    ChartLevelBinding(QString keyColumn, QString nameColumn);
    ChartLevelBinding(const ChartLevelBinding&) = delete;
    ChartLevelBinding& operator=(const ChartLevelBinding&) = delete;

    // Ties the rows to the frame. A row the user chooses in the list becomes the current row,
    // then `shown` runs; a key that is not among the rows changes nothing.
    void bind(ChartLevelFrame* frame, QObject* context, std::function<void()> shown);

    Recordset& rows() { return m_rows; }
    const Recordset& rows() const { return m_rows; }

    // Takes these rows, lists them, and makes the row keyed `select` current and highlighted;
    // the first row when `select` is empty or not there (none when there are no rows). Codes
    // are compared as text, so a code from a box finds a number in the rows.
    void load(Recordset rows, const QVariant& select = {});

    bool onRow() const { return !m_rows.bof() && !m_rows.eof(); }
    // The current row's value as text; empty for NULL or when no row is current.
    QString text(const QString& column) const;
    // Shows the current row's key and name in the code and name boxes (empty when none).
    void showCurrent() const;

    // A value as the boxes show it: empty for NULL.
    static QString asText(const QVariant& value);
    // The frame's list rows for these rows: keyed by `keyColumn`, showing `nameColumn`.
    static QList<ChartLevelFrame::Row> listRows(const Recordset& rows, const QString& keyColumn,
                                                const QString& nameColumn);

private:
    const QString m_key;
    const QString m_name;
    ChartLevelFrame* m_frame = nullptr;
    Recordset m_rows;
};
