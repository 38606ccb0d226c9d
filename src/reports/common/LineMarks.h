#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>

#include <map>
#include <optional>

class Database;

// Marks of the lines a running-balance rewrite covers, per code (an account, an item): a digest of
// what each code's lines hold, including the balances stored on them, the same whatever order they
// are read in. Equal marks mean the lines and their stored values are as the last rewrite left
// them, so that code's balances still stand and need no recomputing. The marks of each file, year
// and kind of rewrite are kept by the program while it runs.
namespace LineMarks {

// A code as text: a whole number's digits, or an item code with its ASCII letters in upper case
// (codes that differ only in the case of those are one code in the book).
// Codes of no such form share the key of none.
using Code = std::optional<QString>;
using Marks = std::map<Code, quint64>;

enum class Codes { Numbers, Text };

// Runs `select` over the lines to mark, %1 standing for what it reads of each (the `code`
// expression, then the `values` marked), and returns their marks. Throws DbError.
Marks read(const Database& db, const QString& select, const QString& code, const QStringList& values,
           const QVariantList& params, Codes codes);

// The codes whose marks differ between `last` and `now`, gone ones included; `none` is set when a
// code of no form is among them. Empty when nothing changed.
struct Changed
{
    QList<QString> codes;
    bool none = false;
    bool any() const { return none || !codes.isEmpty(); }
};
Changed changed(const Marks& last, const Marks& now);

// The marks the last rewrite of `kind` on this file and year left (empty when none ran), and
// keeping new ones.
Marks kept(const Database& db, int fyid, const QString& kind);
void keep(const Database& db, int fyid, const QString& kind, const Marks& marks);

} // namespace LineMarks
