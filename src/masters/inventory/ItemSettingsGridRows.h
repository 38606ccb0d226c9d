#pragma once

#include "masters/inventory/ItemSettingsGridConfig.h"

#include <QList>
#include <QString>
#include <QVariant>

class Database;
class Recordset;

// The items a bulk settings window shows, with the user's changes waiting in memory until
// save() writes them all in one transaction. Reading rows again drops every waiting change.
// Items of the category "Service" are never listed.
class ItemSettingsGridRows
{
public:
    enum class Choice { All, Category, Brand };
    // A typed cell above this is refused; so is anything that is not a number.
    static constexpr double MaxCellValue = 99999999;

    explicit ItemSettingsGridRows(ItemSettingsGridConfig config);

    const ItemSettingsGridConfig& config() const { return m_config; }

    // Reads the items of the choice (a category code or a brand id as `key`), replacing the rows.
    void load(const Database& db, Choice choice, const QVariant& key = {});
    // Reads the same items again.
    void reload(const Database& db);
    Choice choice() const { return m_choice; }
    QVariant choiceKey() const { return m_key; }

    int rowCount() const { return int(m_rows.size()); }
    int columnCount() const { return int(m_config.columns.size()); }
    int columnOf(const QString& field) const; // -1 when the window has no such column
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& field) const { return value(row, columnOf(field)); }
    QString itemCode(int row) const { return value(row, 0).toString(); }
    // What the grid shows in a cell.
    QString display(int row, int column) const;

    // A typed value for an editable number cell: taken only when it is numeric and at most
    // MaxCellValue; otherwise the cell keeps its value and this returns false.
    bool setText(int row, int column, const QString& text);
    static bool acceptableCell(const QString& text, double* value = nullptr);

    // Prices: every row's selling price = purchase price x (margin / 100 + 1); an empty
    // purchase price gives an empty selling price. False (nothing changed) when the margin
    // is not a number.
    bool applyMargin(const QString& marginText);

    // Cost valuation method: Yes (weighted average) becomes No and No becomes Yes.
    void flipMethod(int row);
    void setAllMethods(bool weightedAverage);

    bool isChanged(int row) const;
    int changedCount() const;

    // Writes every waiting change in one transaction, only the columns that changed. On a
    // database error nothing is written, the changes keep waiting and DbError is thrown.
    void save(const Database& db);

    // The pick lists of the window.
    static Recordset categories(const Database& db);
    static Recordset brands(const Database& db);

private:
    struct Row
    {
        QVariantList stored;
        QVariantList shown;
    };
    void set(int row, int column, const QVariant& v);

    ItemSettingsGridConfig m_config;
    Choice m_choice = Choice::All;
    QVariant m_key;
    QList<Row> m_rows;
};
