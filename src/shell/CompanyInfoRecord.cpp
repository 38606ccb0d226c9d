/*
 * Moves the nine business details between the businessinfo row, a record in memory and the
 * context's print lines. One table, indexed by Field, gives load and save their column names, so
 * both agree on which column a value belongs to. A window loads a record, changes its values,
 * saves it and then applies it to the context; applyTo reads the record alone, not the database.
 */
#include "shell/CompanyInfoRecord.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "shell/Session.h"

#include <QStringList>

namespace {

struct Column
{
    const char* name;
    int maxLength;
};

// Indexed by Field, so the entries must stand in the enum's order. An entry too many does not
// compile, but one too few leaves a null name and a limit of 0.
constexpr Column Columns[CompanyInfoRecord::FieldCount] = {
    {"name", 100},  {"address", 150}, {"telephones", 100},  {"fax", 100},         {"website", 100},
    {"email", 100}, {"ntn", 100},     {"SalesTaxReg", 100}, {"description", 200},
};

// The update writes the columns in this order.
constexpr CompanyInfoRecord::Field WriteOrder[] = {
    CompanyInfoRecord::Name, CompanyInfoRecord::Address,     CompanyInfoRecord::Telephones,
    CompanyInfoRecord::Fax,  CompanyInfoRecord::Website,     CompanyInfoRecord::EMail,
    CompanyInfoRecord::Ntn,  CompanyInfoRecord::SalesTaxReg, CompanyInfoRecord::Description,
};

} // namespace

QString CompanyInfoRecord::column(Field f)
{
    return QString::fromLatin1(Columns[f].name);
}

int CompanyInfoRecord::maxLength(Field f)
{
    return Columns[f].maxLength;
}

CompanyInfoRecord CompanyInfoRecord::load(const Database& db)
{
    // The SELECT lists the columns in enum order, which is why result column f below is field f.
    QStringList cols;
    for (int f = 0; f < FieldCount; ++f)
        cols << Database::quoted(column(Field(f)));
    const Recordset row = db.query(QStringLiteral("SELECT %1 FROM businessinfo").arg(cols.join(',')));
    CompanyInfoRecord rec;
    for (int f = 0; f < FieldCount; ++f)
        rec.values[f] = row.isEmpty() ? QString() : row.value(0, f).toString();
    return rec;
}

void CompanyInfoRecord::save(const Database& db) const
{
    // Both lists grow in the same pass, so the n-th placeholder meets the n-th value.
    QStringList sets;
    QVariantList params;
    for (Field f : WriteOrder) {
        sets << Database::quoted(column(f)) + QStringLiteral(" = ?");
        // A null QString would be stored as NULL.
        params << (values[f].isNull() ? QStringLiteral("") : values[f]);
    }
    // The table holds the one business row.
    const int changed =
        db.exec(QStringLiteral("UPDATE businessinfo SET %1").arg(sets.join(QStringLiteral(", "))), params);
    // An UPDATE inserts nothing, so without this check edits against an empty table would vanish
    // unnoticed.
    if (changed == 0)
        throw DbError(QStringLiteral("The business details row is missing from the data file."));
}

void CompanyInfoRecord::applyTo(AppContext& ctx) const
{
    ctx.BizName = values[Name];
    ctx.BizAdd = values[Address];
    ctx.BizTel = Session::telLine(values[Telephones], values[Fax]);
    ctx.BizEMail = Session::emailLine(values[EMail]);
}
