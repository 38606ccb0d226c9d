/*
 * Keeps two copies of each item's values: stored, as last read or saved, and shown, as the user
 * has changed them. Edits, the margin and the method switches write to shown alone, and the
 * difference between the two decides what save() sends to the database. load() replaces both
 * copies, and a successful save() makes them equal again.
 */
#include "masters/inventory/ItemSettingsGridRows.h"

#include "data/Database.h"
#include "data/Recordset.h"
#include "money/Amount.h"
#include "print/Format.h"

namespace {
bool sameValue(const QVariant& a, const QVariant& b)
{
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toString() == b.toString();
}
} // namespace

ItemSettingsGridRows::ItemSettingsGridRows(ItemSettingsGridConfig config) : m_config(std::move(config)) {}

// Letter case is ignored. The margin and method functions use the -1 to do nothing in a window
// without their column.
int ItemSettingsGridRows::columnOf(const QString& field) const
{
    for (int c = 0; c < m_config.columns.size(); ++c)
        if (m_config.columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

// The SELECT lists the fields in column order, so a column number means the same in the
// configuration, the result and both copies of a row. Field names are joined into the SQL, while
// the key is bound as a value.
void ItemSettingsGridRows::load(const Database& db, Choice choice, const QVariant& key)
{
    QStringList fields;
    for (const auto& c : m_config.columns)
        fields << c.field;
    // An item whose CatID is null is left out too, since the comparison is then not true.
    QString sql = QStringLiteral("SELECT ") + fields.join(QStringLiteral(", ")) +
                  QStringLiteral(" FROM StockLevel3 WHERE UPPER(CatID) <> 'SERVICE'");
    QVariantList params;
    if (choice == Choice::Category) {
        sql += QStringLiteral(" AND CatID = ?");
        params << key;
    } else if (choice == Choice::Brand) {
        sql += QStringLiteral(" AND BrandID = ?");
        params << key;
    }
    sql += QStringLiteral(" ORDER BY ItemCode");
    const Recordset rs = db.query(sql, params);

    QList<Row> rows;
    rows.reserve(rs.recordCount());
    for (int r = 0; r < rs.recordCount(); ++r) {
        Row row;
        for (int c = 0; c < fields.size(); ++c)
            row.stored << rs.value(r, c);
        row.shown = row.stored;
        rows.append(row);
    }
    // Members are replaced only now, after the query has succeeded, so a DbError leaves rows and
    // choice as they were.
    m_rows = rows;
    m_choice = choice;
    m_key = choice == Choice::All ? QVariant() : key;
}

void ItemSettingsGridRows::reload(const Database& db)
{
    load(db, m_choice, m_key);
}

// Out-of-range positions give a null value, including column -1 from columnOf().
QVariant ItemSettingsGridRows::value(int row, int column) const
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_config.columns.size())
        return {};
    return m_rows[row].shown[column];
}

QString ItemSettingsGridRows::display(int row, int column) const
{
    const QVariant v = value(row, column);
    if (column < 0 || column >= m_config.columns.size() || v.isNull())
        return QString();
    switch (m_config.columns[column].type) {
    case ItemSettingsGridConfig::Type::Number:
        return Format::value(v, Format::Plain);
    case ItemSettingsGridConfig::Type::Method:
        return v.toInt() != 0 ? QStringLiteral("Weighted Average Cost") : QStringLiteral("Manual Cost");
    case ItemSettingsGridConfig::Type::Text:
        break;
    }
    return v.toString();
}

// The limit itself is accepted: 99999999 passes, 100000000 does not. The output is written only on
// success.
bool ItemSettingsGridRows::acceptableCell(const QString& text, double* value)
{
    const std::optional<double> d = Amount::read(text);
    if (!d || *d > MaxCellValue)
        return false;
    if (value)
        *value = *d;
    return true;
}

// Does not check the position, so callers must. The stored copy is left alone, which is what marks
// the cell as changed.
void ItemSettingsGridRows::set(int row, int column, const QVariant& v)
{
    m_rows[row].shown[column] = v;
}

bool ItemSettingsGridRows::setText(int row, int column, const QString& text)
{
    if (row < 0 || row >= m_rows.size() || column < 0 || column >= m_config.columns.size())
        return false;
    const auto& col = m_config.columns[column];
    if (!col.editable || col.type != ItemSettingsGridConfig::Type::Number)
        return false;
    double d = 0;
    if (!acceptableCell(text, &d))
        return false;
    set(row, column, d);
    return true;
}

// Uses the shown purchase price, so one typed but not yet saved counts. With a margin of 25, a
// price of 200 gives 200 x (0.25 + 1) = 250.
bool ItemSettingsGridRows::applyMargin(const QString& marginText)
{
    const std::optional<double> read = Amount::read(marginText);
    if (!read)
        return false;
    const double margin = *read;
    const int purchase = columnOf(QStringLiteral("PurchasePrice"));
    const int selling = columnOf(QStringLiteral("SellingPrice"));
    if (purchase < 0 || selling < 0)
        return false;
    for (int r = 0; r < m_rows.size(); ++r) {
        const QVariant pp = m_rows[r].shown[purchase];
        set(r, selling, pp.isNull() ? QVariant() : QVariant(pp.toDouble() * (margin / 100 + 1)));
    }
    return true;
}

// A null method reads as 0 and so becomes 1, weighted average.
void ItemSettingsGridRows::flipMethod(int row)
{
    const int c = columnOf(QStringLiteral("ValuationType"));
    if (c < 0 || row < 0 || row >= m_rows.size())
        return;
    set(row, c, m_rows[row].shown[c].toInt() != 0 ? 0 : 1);
}

void ItemSettingsGridRows::setAllMethods(bool weightedAverage)
{
    const int c = columnOf(QStringLiteral("ValuationType"));
    if (c < 0)
        return;
    for (int r = 0; r < m_rows.size(); ++r)
        set(r, c, weightedAverage ? 1 : 0);
}

// The row must exist. A cell set back to its stored value no longer counts as changed.
bool ItemSettingsGridRows::isChanged(int row) const
{
    const Row& r = m_rows[row];
    for (int c = 0; c < r.shown.size(); ++c)
        if (!sameValue(r.shown[c], r.stored[c]))
            return true;
    return false;
}

// Counts rows, not cells: an item with both prices changed adds one.
int ItemSettingsGridRows::changedCount() const
{
    int n = 0;
    for (int r = 0; r < m_rows.size(); ++r)
        n += isChanged(r) ? 1 : 0;
    return n;
}

void ItemSettingsGridRows::save(const Database& db)
{
    {
        // If an update throws, commit() is not reached and the loop below is skipped.
        Transaction t(db);
        for (const Row& row : std::as_const(m_rows)) {
            QStringList columns;
            QVariantList values;
            // Starts at 1 because column 0 is the key. A row where just the selling price differs
            // updates that one column.
            for (int c = 1; c < row.shown.size(); ++c) {
                if (!m_config.columns[c].written() || sameValue(row.shown[c], row.stored[c]))
                    continue;
                columns << m_config.columns[c].field;
                values << row.shown[c];
            }
            if (!columns.isEmpty())
                db.updateByKey(QStringLiteral("StockLevel3"), QStringLiteral("ItemCode"), row.stored[0],
                               columns, values);
        }
        t.commit();
    }
    // Must follow the commit. Done earlier, a failed save would leave the changes looking stored,
    // and the next Save would skip them.
    for (Row& row : m_rows)
        row.stored = row.shown;
}

// Leaves out the same category as load(), which would give no rows for it.
Recordset ItemSettingsGridRows::categories(const Database& db)
{
    return db.query(QStringLiteral(
        "SELECT CatID, CatName FROM StockLevel1 WHERE UPPER(CatID) <> 'SERVICE' ORDER BY CatName"));
}

// Brands without items are listed too; picking one gives an empty grid.
Recordset ItemSettingsGridRows::brands(const Database& db)
{
    return db.query(QStringLiteral("SELECT BrandID, BrandName FROM Brands ORDER BY BrandName"));
}
