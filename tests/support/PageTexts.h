#pragma once

#include "print/PageModel.h"

#include <QDate>
#include <QLocale>
#include <QString>
#include <QStringList>

// The texts of a rendered report's items of one name, page after page.
inline QStringList pageTexts(const Print::Document& doc, const QString& name)
{
    QStringList out;
    for (const Print::Page& p : doc.pages)
        for (const Print::PageItem* i : p.named(name))
            out << i->text;
    return out;
}

// A date as the report headings print it ("January 05, 2027").
inline QString headingDate(const QDate& d)
{
    return QLocale(QLocale::English).toString(d, QStringLiteral("MMMM dd, yyyy"));
}
