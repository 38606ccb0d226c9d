/*
 * Maps the Employees table to Employee values and back, and answers whether a save or delete may
 * go ahead. The refusal methods only return a message and the writing methods do not consult them,
 * so a caller asks for the refusal first and writes only when it is empty. Database errors are not
 * caught here.
 */
#include "masters/accounts/EmployeeBook.h"

#include "data/Database.h"

const QString EmployeeBook::NameMissing = QStringLiteral("Give employee name to save record.");
const QString EmployeeBook::LastEmployee = QStringLiteral("You cannot delete the last employee in record.");
const QString EmployeeBook::OnTransactions =
    QStringLiteral("There have been transactions recorded for the selected employee.");
const QString EmployeeBook::OnCustomers =
    QStringLiteral("There have been customers linked with the selected employee.");
const QString EmployeeBook::DeleteQuestion =
    QStringLiteral("Are you sure, you want to delete this employee?");

namespace {

// The order must match the value list built in save(), entry for entry; a column added here needs
// its value at the same place there. EmpID is left out because it is the key, not a written value.
const QStringList Columns = {
    QStringLiteral("EmpName"),   QStringLiteral("FatherName"), QStringLiteral("Address"),
    QStringLiteral("Telephone"), QStringLiteral("EMail"),      QStringLiteral("DateofBirth"),
    QStringLiteral("NICNo"),     QStringLiteral("Department"), QStringLiteral("Designation"),
    QStringLiteral("Salary"),    QStringLiteral("DateJoin"),   QStringLiteral("DateLeft"),
    QStringLiteral("Remarks"),   QStringLiteral("Reference"),  QStringLiteral("Status"),
};

// Dates are stored as ISO text, 5 March 2024 as 2024-03-05, and an invalid date as null. readAll()
// reverses this: a null column gives an empty text, which parses to an invalid date.
QVariant dateValue(const QDate& d)
{
    return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant();
}

// Empty boxes are written as empty texts, not as missing values.
QVariant text(const QString& s)
{
    // A QString that was never assigned is null as well as empty, so it is swapped for an empty
    // literal. Other texts pass unchanged.
    return s.isNull() ? QVariant(QStringLiteral("")) : QVariant(s);
}

} // namespace

QList<EmployeeBook::Employee> EmployeeBook::readAll(const Database& db)
{
    // Names sort without regard to letter case, and EmpID settles equal names so that their order
    // is the same on each read.
    const Recordset rows = db.query(QStringLiteral(
        "SELECT EmpID, EmpName, FatherName, Address, Telephone, EMail, DateofBirth, NICNo, Department, "
        "Designation, Salary, DateJoin, DateLeft, Remarks, Reference, \"Status\" FROM Employees "
        "ORDER BY LOWER(EmpName), EmpID"));
    QList<Employee> out;
    out.reserve(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r) {
        auto s = [&](const char* column) { return rows.value(r, QString::fromLatin1(column)).toString(); };
        auto d = [&](const char* column) { return QDate::fromString(s(column), Qt::ISODate); };
        Employee e;
        e.empId = rows.value(r, QStringLiteral("EmpID"));
        e.name = s("EmpName");
        e.fatherName = s("FatherName");
        e.address = s("Address");
        e.telephone = s("Telephone");
        e.email = s("EMail");
        e.dateOfBirth = d("DateofBirth");
        e.nicNo = s("NICNo");
        e.department = s("Department");
        e.designation = s("Designation");
        e.salary = s("Salary");
        e.dateJoin = d("DateJoin");
        e.dateLeft = d("DateLeft");
        e.remarks = s("Remarks");
        e.reference = s("Reference");
        // Any number but zero counts as having left; a null Status converts to 0, still employed.
        e.jobLeft = rows.value(r, QStringLiteral("Status")).toInt() != 0;
        out.append(e);
    }
    return out;
}

QStringList EmployeeBook::departments(const Database& db)
{
    // Null and empty departments are skipped, so the list offers no blank entry.
    const Recordset rows = db.query(
        QStringLiteral("SELECT Department FROM Employees WHERE Department IS NOT NULL AND Department <> '' "
                       "GROUP BY Department ORDER BY LOWER(Department)"));
    QStringList out;
    for (int r = 0; r < rows.recordCount(); ++r)
        out << rows.value(r, 0).toString();
    return out;
}

QString EmployeeBook::saveRefusal(const Employee& e)
{
    // Blanks are a name; only the empty text is refused.
    return e.name.isEmpty() ? NameMissing : QString();
}

qint64 EmployeeBook::save(const Database& db, const Employee& e)
{
    const QVariantList values = {
        text(e.name),        text(e.fatherName),       text(e.address),       text(e.telephone),
        text(e.email),       dateValue(e.dateOfBirth), text(e.nicNo),         text(e.department),
        text(e.designation), text(e.salary),           dateValue(e.dateJoin), dateValue(e.dateLeft),
        text(e.remarks),     text(e.reference),        e.jobLeft ? 1 : 0,
    };
    // The id alone decides between insert and update, so a caller holding a new employee must keep
    // the returned id or the next save adds a second row.
    if (e.empId.isNull())
        return db.insert(QStringLiteral("Employees"), Columns, values);
    db.updateByKey(QStringLiteral("Employees"), QStringLiteral("EmpID"), e.empId, Columns, values);
    return e.empId.toLongLong();
}

QString EmployeeBook::deleteRefusal(const Database& db, qint64 empId)
{
    // The tests run in order and the first that applies gives the message: a sole employee named
    // on documents is reported as the last employee. An empty table is refused the same way.
    if (db.scalar(QStringLiteral("SELECT COUNT(*) FROM Employees")).toInt() <= 1)
        return LastEmployee;
    // EXISTS asks only whether one such row is there, with no count of them.
    if (db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM Transactions WHERE EmpID=?)"), {empId})
            .toBool())
        return OnTransactions;
    if (db.scalar(QStringLiteral("SELECT EXISTS (SELECT 1 FROM AccLevel3 WHERE EmpID=?)"), {empId}).toBool())
        return OnCustomers;
    return {};
}

void EmployeeBook::remove(const Database& db, qint64 empId)
{
    // Deletes without checking; deleteRefusal() has to be asked beforehand.
    db.removeByKey(QStringLiteral("Employees"), QStringLiteral("EmpID"), empId);
}
