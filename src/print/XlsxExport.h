#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class QWidget;

// A report grid written as a spreadsheet workbook and handed to the desktop's spreadsheet
// program. One sheet: the title lines from A1 (bold, blue), an empty row, the column headings
// (bold), the rows, and after one empty row the totals (bold) when there are any.
// Text is always written as text, never as a formula, so "=1+1" and "0012" stay as typed.
class XlsxExport
{
public:
    enum class Kind {
        Text,   // always a text cell
        Number, // a number cell as it comes (quantities); formatted text such as "(1,234.50)" is
                // read as its number
        Money,  // a number cell rounded to cents, shown with two decimals
        Date    // a date cell; QDate or ISO text 'YYYY-MM-DD'
    };
    struct Column
    {
        QString heading;
        double width = 10; // characters
        Kind kind = Kind::Text;
        QString format; // spreadsheet number format; money defaults to MoneyFormat, dates to dd-mm-yyyy
    };
    inline static const QString MoneyFormat = QStringLiteral("#,##0.00;(#,##0.00)");

    QStringList titles;
    QList<Column> columns;
    QList<QVariantList> rows; // values by column; null or empty leaves the cell empty
    QVariantList totals;      // no totals row when empty

    // Rows read one at a time instead of `rows`, for a report too long to hold twice: fills the
    // next row and returns true, false after the last. `sourceRows` is about how many it will
    // give (for the progress and the first check of the sheet's limit).
    std::function<bool(QVariantList& row)> source;
    qint64 sourceRows = 0;

    // Told of the rows written so far out of all of them; returning false cancels the export.
    using Progress = std::function<bool(qint64 done, qint64 total)>;
    Progress progress;

    // The spreadsheet format's own limit.
    static constexpr int MaxRows = 1048576;

    // Past this many rows from a source, the sheet is written row by row through temporary
    // files, so memory does not grow with the report.
    static constexpr qint64 StreamFrom = 50000;
    // From this many rows exportAndOpen() shows its progress, unless a progress is set.
    static constexpr qint64 ProgressFrom = 5000;

    // Writes the workbook. False, with the reason, when it cannot be written or was cancelled;
    // then no file is left at `path` (an earlier file of that name stays as it was).
    bool save(const QString& path, QString* error = nullptr) const;

    // Writes the workbook and opens it with the desktop's program for it. A failure is told
    // to the user; true when the workbook was written and handed over. A long export shows
    // its progress with a Cancel button.
    bool exportAndOpen(const QString& path, QWidget* parent = nullptr) const;

    inline static const QString CancelledText = QStringLiteral("The export was cancelled.");

    // A new file name for an export in the temporary folder, e.g. "Sale Report 20240131-101500.xlsx".
    static QString tempPath(const QString& baseName);

    // Whether the desktop names a program for workbooks; true when it cannot tell. The default
    // opener hands a workbook over only then, so that "no program" is told with the file's place.
    static bool desktopHasProgram();

    // How a written workbook is opened; the desktop's default program unless replaced (tests).
    using Opener = std::function<bool(const QString& path)>;
    static Opener setOpener(Opener opener); // returns the one it replaces; empty: the default
};
