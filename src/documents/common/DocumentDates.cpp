/*
 * Creates the date pickers and turns typed text into dates. The picker's own dd-MM-yyyy form is
 * among those read() accepts.
 */
#include "documents/common/DocumentDates.h"

#include "shell/AppContext.h"
#include "ui/DateBox.h"

#include <QDateEdit>
#include <QLocale>

namespace DocumentDates {

QDateEdit* picker(QWidget* parent, const QString& objectName)
{
    auto* edit = new DateBox(parent);
    edit->setObjectName(objectName);
    // Fixes the C locale, so the display does not vary with the system's regional settings.
    edit->setLocale(QLocale::c());
    edit->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    edit->setCalendarPopup(true);
    edit->setDateRange(First, Last);
    return edit;
}

std::optional<QDate> read(const QString& typed)
{
    const QString text = typed.trimmed();
    for (const QString& format :
         {QStringLiteral("dd/MM/yyyy"), QStringLiteral("dd-MM-yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        // The whole text must fit one format, day before month: "05/03/2024" is 5 March, and
        // "31/02/2024" fits none and ends as nullopt.
        const QDate d = QDate::fromString(text, format);
        if (d.isValid())
            return d;
    }
    return std::nullopt;
}

QDate preset(const AppContext& ctx, const QDate& today)
{
    return today >= ctx.FYStart && today <= ctx.FYEnd ? today : ctx.FYStart;
}

} // namespace DocumentDates
