#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class Database;

// The staff of the business (table Employees): reading, saving and the delete guards.
// Employees are named by documents (Transactions.EmpID) and by customers as their
// account manager (AccLevel3.EmpID), so their ids never change.
class EmployeeBook
{
public:
    struct Employee
    {
        QVariant empId; // null until the database gives one
        QString name;
        QString fatherName;
        QString address;
        QString telephone;
        QString email;
        QString nicNo;
        QDate dateOfBirth;
        QDate dateJoin;
        QDate dateLeft;
        QString salary; // as typed
        QString designation;
        QString department;
        QString remarks;
        QString reference;
        bool jobLeft = false; // Status
    };

    static const QString NameMissing;
    static const QString LastEmployee;
    static const QString OnTransactions;
    static const QString OnCustomers;
    static const QString DeleteQuestion;

    // Every employee, those who have left included, by name.
    static QList<Employee> readAll(const Database& db);
    // The departments already recorded, each once, in order.
    static QStringList departments(const Database& db);

    // The refusal of a save, or an empty text when the row may be written.
    static QString saveRefusal(const Employee& e);
    // Writes the row (a new one when it has no id yet) and returns its id.
    static qint64 save(const Database& db, const Employee& e);

    // Why the employee cannot be deleted, or an empty text. The last employee stays, and so
    // does one named by any document (any year, cancelled or not) or any account.
    static QString deleteRefusal(const Database& db, qint64 empId);
    static void remove(const Database& db, qint64 empId);
};
