#pragma once

#include <QList>
#include <QString>

class Database;

// The masters a generated book draws on: parties, cash and bank accounts, expense and income
// accounts, employees, items and locations. make() adds what a file lacks (in one
// transaction); load() reads them back as the documents need them.
namespace BookMasters {

inline constexpr int Customers = 1200;
inline constexpr int Vendors = 800;
inline constexpr int Items = 5000;
inline constexpr int Locations = 3;

struct Party
{
    qint64 code = 0;
    QString name, address, phone;
    int creditDays = 0;
    int empId = 0;
};

struct Account
{
    qint64 code = 0;
    QString name;
};

struct Item
{
    QString code, name, unit, packing;
    double purchasePrice = 0, sellingPrice = 0;
};

struct Masters
{
    QList<Party> customers; // the walk-in customer not among them
    QList<Party> vendors;   // the cash vendor not among them
    QList<Account> cash;    // cash accounts (main type 100)
    QList<Account> banks;   // bank accounts (main type 110)
    QList<Account> expenses;
    QList<Account> incomes; // other income, for petty receipts
    QList<int> employees;
    QList<int> locations;
    QList<Item> items; // the service line not among them
};

// Adds the masters up to the counts above where the file has fewer; the same seed gives the
// same rows.
void make(const Database& db, quint64 seed);
Masters load(const Database& db);

// A word in about one generated item name in six (one of the pack sizes) and in no code,
// category or brand: a search for it finds many items.
const QString& commonItemWord();

} // namespace BookMasters
