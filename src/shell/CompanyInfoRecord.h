#pragma once

#include <QString>

#include <array>

class Database;
struct AppContext;

// The business details of the one businessinfo row that the company window edits.
struct CompanyInfoRecord
{
    // The fields in the window's box order Info(0)..Info(8).
    enum Field { Name, Address, Telephones, Fax, Website, EMail, Ntn, SalesTaxReg, Description, FieldCount };

    std::array<QString, FieldCount> values;

    QString& operator[](Field f) { return values[f]; }
    const QString& operator[](Field f) const { return values[f]; }

    // The column of a field (the only names this record puts into SQL) and its length limit.
    static QString column(Field f);
    static int maxLength(Field f);

    // Reads the row; a value the row does not hold reads as the empty text.
    static CompanyInfoRecord load(const Database& db);
    // Writes the nine columns in one update; empty fields are stored as empty text.
    void save(const Database& db) const;
    // BizName, BizAdd, BizTel and BizEMail as the login forms them.
    void applyTo(AppContext& ctx) const;
};
