/*
 * Turns a report grid into a one-sheet workbook and hands it to the desktop. save() checks the row
 * count against the sheet's limit, reserves a hidden file next to the target, sends titles,
 * headings, rows and totals downwards through one Writer, closes the workbook and then renames it
 * into place. Writer holds the first cell error, so the writing steps need no checks of their own
 * and save() reports it after closing. exportAndOpen() wraps save() with a progress dialog and
 * passes the path to the opener, process-wide state that setOpener() swaps.
 */
#include "print/XlsxExport.h"

#include "money/Amount.h"
#include "print/Format.h"
#include "ui/Msg.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include <xlsxwriter.h>

#include <utility>

namespace {

// Returned by reference so that setOpener() can exchange it in place. An empty function stands for
// the default, which exportAndOpen() fills in.
XlsxExport::Opener& opener()
{
    static XlsxExport::Opener o;
    return o;
}

// A workbook's place as the user looks for it: the full path, the system's separators.
QString shown(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath());
}

bool openWithDesktop(const QString& path)
{
    return XlsxExport::desktopHasProgram() && QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// An invalid date tells cell() to write the value as text instead. Text may carry a time:
// "2024-01-31 10:15:00" is cut to its first ten characters, while anything shorter than ten is no
// date.
QDate dateOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().date();
    const QString t = v.toString().trimmed();
    return t.size() >= 10 ? QDate::fromString(t.left(10), Qt::ISODate) : QDate();
}

// Strings are not numeric here even when they hold digits; cell() sends them through Amount::read.
bool isNumeric(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return true;
    default:
        return false;
    }
}

// The text of a cell that is not written as a number or a date, including values in number and
// date columns that could not be read as such.
QString textOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return Format::value(v);
    if (v.typeId() == QMetaType::QDate)
        return Format::date(v.toDate(), Format::VoucherDate);
    return v.toString();
}

// Keeps the first error and the zero-based row it came from. After an error cell() does nothing,
// so a later success cannot hide it.
class Writer
{
public:
    Writer(lxw_worksheet* ws) : ws(ws) {}
    lxw_error rc = LXW_NO_ERROR;
    int failedRow = -1;

    void cell(int row, int col, const QVariant& v, XlsxExport::Kind kind, lxw_format* fmt,
              lxw_format* dateFmt)
    {
        if (rc != LXW_NO_ERROR || v.isNull() || !v.isValid())
            return;
        lxw_error e = LXW_NO_ERROR;
        if (kind == XlsxExport::Kind::Number || kind == XlsxExport::Kind::Money) {
            // Text that does not read as a number gives no value and falls through to a text cell,
            // so what the report held still shows in the sheet.
            std::optional<double> d =
                isNumeric(v) ? std::optional<double>(v.toDouble()) : Amount::read(v.toString());
            // Sums of doubles carry residue (726621.8300000001): money goes out as its cents.
            if (d && kind == XlsxExport::Kind::Money)
                d = Amount::round2(*d);
            if (d)
                e = worksheet_write_number(ws, row, col, *d, fmt);
            else
                e = text(row, col, v, fmt);
        } else if (kind == XlsxExport::Kind::Date) {
            const QDate d = dateOf(v);
            if (d.isValid()) {
                // The three zeros are the time of day: the cell holds a whole day.
                lxw_datetime dt{d.year(), d.month(), d.day(), 0, 0, 0};
                // A sheet stores a date as a serial number, so without dateFmt the cell would show
                // that number.
                e = worksheet_write_datetime(ws, row, col, &dt, dateFmt);
            } else {
                e = text(row, col, v, fmt);
            }
        } else {
            e = text(row, col, v, fmt);
        }
        if (e != LXW_NO_ERROR) {
            rc = e;
            failedRow = row;
        }
    }

private:
    lxw_error text(int row, int col, const QVariant& v, lxw_format* fmt)
    {
        const QString t = textOf(v);
        // Nothing is written for empty text, so the cell stays truly empty.
        if (t.isEmpty())
            return LXW_NO_ERROR;
        const QByteArray utf8 = t.toUtf8();
        return worksheet_write_string(ws, row, col, utf8.constData(), fmt);
    }
    lxw_worksheet* ws;
};

// A new, hidden file beside the target whose name no file of the user's has: the workbook is
// written there and renamed onto the target (same folder, so the rename is one step). Empty
// when the folder takes no file.
QString reservePart(const QString& path)
{
    const QFileInfo target(path);
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString name = QStringLiteral(".%1.%2.part")
                                 .arg(target.fileName())
                                 .arg(QRandomGenerator::system()->generate64(), 0, 36);
        QFile f(QDir(target.absolutePath()).filePath(name));
        // NewOnly makes the open fail when the name exists, so looking for a free name and taking
        // it are one step. The file is left empty and closed, for the workbook to be written over
        // it.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return f.fileName();
        if (!f.exists())
            break; // not a name taken: the folder refuses files
    }
    return QString();
}

} // namespace

bool XlsxExport::save(const QString& path, QString* error) const
{
    auto fail = [&](const QString& why) {
        if (error)
            *error = why;
        return false;
    };
    const qint64 count = source ? sourceRows : qint64(rows.size());
    const int titleRows = int(titles.size());
    // Rows count from zero. Two titles take rows 0 and 1, row 2 is empty, the headings are in row
    // 3 and the data starts at 4; without titles the headings are in row 0 and the data starts at
    // 1.
    const int firstDataRow = titleRows + (titleRows > 0 ? 1 : 0) + 1;
    // The number of sheet rows used, not an index. With data from row 4, ten rows and totals it is
    // 4 + 10 + 2 = 16, the totals being in row 15 counted from zero.
    const qint64 lastRow = firstDataRow + count + (totals.isEmpty() ? 0 : 2);
    if (lastRow > MaxRows)
        return fail(QStringLiteral("The report has %1 rows, more than a worksheet can hold (%2).")
                        .arg(count)
                        .arg(MaxRows));

    // Written beside the target under another name and renamed at the end, so that a failure
    // or a cancel never leaves half a workbook where the user looks for one.
    const QString part = reservePart(path);
    if (part.isEmpty())
        return fail(QStringLiteral("The workbook %1 cannot be created.").arg(shown(path)));
    const QByteArray file = QFile::encodeName(QDir::toNativeSeparators(part));
    lxw_workbook_options options{};
    // Rows handed over one at a time go out the same way; rows already in memory may use the
    // shared string table.
    options.constant_memory = source && count >= StreamFrom ? LXW_TRUE : LXW_FALSE;
    lxw_workbook* wb = workbook_new_opt(file.constData(), &options);
    if (!wb) {
        // The reserved file already exists on disk and would otherwise stay behind.
        QFile::remove(part);
        return fail(QStringLiteral("The workbook %1 cannot be created.").arg(shown(path)));
    }
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);
    lxw_format* title = workbook_add_format(wb);
    format_set_bold(title);
    format_set_font_color(title, LXW_COLOR_BLUE);

    // Per column: plain and bold formats carrying its number format.
    QList<lxw_format*> plain, strong, dates, strongDates;
    // Each column adds one entry to all four lists, used or not, so that they can be indexed by
    // column number.
    for (const Column& c : columns) {
        const QString numberFormat = c.kind == Kind::Money && c.format.isEmpty() ? MoneyFormat : c.format;
        const QByteArray numFormat = numberFormat.toUtf8();
        const QByteArray dateFormat = (c.format.isEmpty() ? QStringLiteral("dd-mm-yyyy") : c.format).toUtf8();
        // A null format means the sheet's default. Text columns, and number columns without a
        // format of their own, keep it and use the shared bold for their total.
        lxw_format* p = nullptr;
        lxw_format* s = bold;
        if ((c.kind == Kind::Number || c.kind == Kind::Money) && !numberFormat.isEmpty()) {
            p = workbook_add_format(wb);
            format_set_num_format(p, numFormat.constData());
            s = workbook_add_format(wb);
            format_set_num_format(s, numFormat.constData());
            format_set_bold(s);
        }
        lxw_format* d = workbook_add_format(wb);
        format_set_num_format(d, dateFormat.constData());
        lxw_format* sd = workbook_add_format(wb);
        format_set_num_format(sd, dateFormat.constData());
        format_set_bold(sd);
        plain << p;
        strong << s;
        dates << d;
        strongDates << sd;
    }

    Writer w(ws);
    for (int i = 0; i < columns.size(); ++i)
        worksheet_set_column(ws, lxw_col_t(i), lxw_col_t(i), columns[i].width, nullptr);
    for (int i = 0; i < titleRows; ++i)
        w.cell(i, 0, titles[i], Kind::Text, title, nullptr);
    const int headingRow = firstDataRow - 1;
    for (int c = 0; c < columns.size(); ++c)
        w.cell(headingRow, c, columns[c].heading, Kind::Text, bold, nullptr);
    // The first call comes before any row and can already cancel.
    bool cancelled = progress && !progress(0, count);
    QVariantList next;
    qint64 written = 0;
    // Set when a source gives more rows than fit. With data from row 4 and totals, 1048570 rows
    // are accepted, which puts the totals in row 1048575, the last one counted from zero. The
    // check follows the read, so a source that ends exactly there is not refused.
    bool tooMany = false;
    // With a source the loop ends when the source does; otherwise count decides. A break skips the
    // increment, so written stays the number of rows really taken, and the totals row depends on
    // that.
    for (; !cancelled && (source || written < count) && w.rc == LXW_NO_ERROR; ++written) {
        if (source) {
            next.clear();
            if (!source(next))
                break;
            // The count given was only a promise: never write past the sheet's last row.
            if (firstDataRow + written + (totals.isEmpty() ? 0 : 2) >= MaxRows) {
                tooMany = true;
                break;
            }
        }
        const QVariantList& row = source ? next : rows[written];
        // A row shorter than the columns leaves its last cells empty; values beyond the columns
        // are dropped.
        for (int c = 0; c < row.size() && c < columns.size(); ++c)
            w.cell(int(firstDataRow + written), c, row[c], columns[c].kind, plain[c], dates[c]);
        // The total grows with the rows when a source gives more than it promised: with 5000
        // promised, the call after 6000 rows says 6000 of 6000, so done never passes total.
        if (progress && (written + 1) % 1000 == 0)
            cancelled = !progress(written + 1, qMax(count, written + 1));
    }
    if (!cancelled && !totals.isEmpty()) {
        // Placed by the rows really written, not by the promised count, with one empty row
        // between.
        const int totalRow = int(firstDataRow + written + 1);
        for (int c = 0; c < totals.size() && c < columns.size(); ++c)
            w.cell(totalRow, c, totals[c], columns[c].kind, strong[c], strongDates[c]);
    }
    // Reports completion, which reports under a thousand rows would otherwise not reach, and is
    // the last chance to cancel.
    if (!cancelled && progress)
        cancelled = !progress(count, count);
    const lxw_error closed = workbook_close(wb); // frees the workbook in every case
    // For failures after workbook_close(), when the library no longer has the file open and it can
    // be removed.
    auto failPart = [&](const QString& why) {
        QFile::remove(part);
        return fail(why);
    };
    if (cancelled)
        return failPart(CancelledText);
    if (tooMany)
        return failPart(
            QStringLiteral("The report has more rows than a worksheet can hold (%1).").arg(MaxRows));
    // Checked before the result of closing, so that the first cause is the one told. The row is
    // given as the sheet numbers it: failedRow 4 is row 5.
    if (w.rc != LXW_NO_ERROR)
        return failPart(QStringLiteral("Row %1 cannot be written: %2.")
                            .arg(w.failedRow + 1)
                            .arg(QString::fromUtf8(lxw_strerror(w.rc))));
    if (closed != LXW_NO_ERROR)
        return failPart(QStringLiteral("The workbook %1 cannot be written: %2.")
                            .arg(shown(path), QString::fromUtf8(lxw_strerror(closed))));
    // QFile::rename does not overwrite, so an earlier file has to go first. This waits until the
    // new workbook is complete, so a cancel or a write error leaves the earlier one alone.
    if (QFileInfo::exists(path) && !QFile::remove(path))
        return failPart(
            QStringLiteral("The workbook %1 cannot be replaced: it may be open in another program.")
                .arg(shown(path)));
    if (!QFile::rename(part, path))
        return failPart(QStringLiteral("The workbook %1 cannot be written.").arg(shown(path)));
    return true;
}

bool XlsxExport::exportAndOpen(const QString& path, QWidget* parent) const
{
    QString error;
    const qint64 count = source ? sourceRows : qint64(rows.size());
    bool saved = false;
    // A progress set by the caller takes the place of the dialog, whatever the size of the report.
    if (count < ProgressFrom || progress) {
        saved = save(path, &error);
    } else {
        QProgressDialog bar(QStringLiteral("Please wait, while data is being exported to Excel ......"),
                            QStringLiteral("Cancel"), 0, 1000, parent);
        bar.setObjectName(QStringLiteral("ExportProgress"));
        bar.setWindowTitle(QStringLiteral("Export"));
        bar.setWindowModality(Qt::WindowModal);
        // Shows the dialog at once instead of after Qt's usual delay.
        bar.setMinimumDuration(0);
        // This method is const, so the progress is set on a copy. The callback refers to bar, and
        // the copy is destroyed before it.
        XlsxExport shown = *this;
        shown.progress = [&bar](qint64 done, qint64 total) {
            // The bar runs in thousandths: 2500 of 10000 rows gives 250. A total of zero shows as
            // full, which also avoids dividing by it.
            bar.setValue(total > 0 ? int(done * 1000 / total) : 1000);
            // Lets the dialog repaint and a click on Cancel arrive; the export runs on this same
            // thread.
            QCoreApplication::processEvents();
            return !bar.wasCanceled();
        };
        saved = shown.save(path, &error);
    }
    if (!saved) {
        Msg::info(parent, QStringLiteral("Cannot Export"), error);
        return false;
    }
    const Opener& open = opener() ? opener() : Opener(openWithDesktop);
    // The workbook stays on disk when opening fails, so the message says where it is although the
    // result is false.
    if (!open(path)) {
        Msg::info(
            parent, QStringLiteral("Cannot Open"),
            QStringLiteral("The workbook was saved as %1, but no program could open it.").arg(shown(path)));
        return false;
    }
    return true;
}

QString XlsxExport::tempPath(const QString& baseName)
{
    QString base = baseName.trimmed();
    // "Sale/Returns: May" becomes "Sale_Returns_ May". The percent sign is replaced too, so the
    // name cannot bring in a place marker for the arg() calls below.
    base.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 _.-]")), QStringLiteral("_"));
    if (base.isEmpty())
        base = QStringLiteral("Export");
    // To the millisecond and the process: two copies exporting one report at the same moment
    // must not meet, and the look for a free name below is no reservation between processes.
    const QDir dir(QStandardPaths::writableLocation(QStandardPaths::TempLocation));
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) +
                          QStringLiteral("-%1").arg(QCoreApplication::applicationPid());
    QString path = dir.filePath(QStringLiteral("%1 %2.xlsx").arg(base, stamp));
    // The first name has no number; if it is taken, " (2)" follows, then " (3)" and so on. No file
    // is created here.
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(QStringLiteral("%1 %2 (%3).xlsx").arg(base, stamp).arg(n));
    return path;
}

// The free desktops' opener runs detached and counts as started whether or not any program
// takes the file, so the desktop is asked first.
bool XlsxExport::desktopHasProgram()
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    // Without the tool there is no answer, and the opener is left to try.
    if (query.isEmpty())
        return true;
    QProcess p;
    p.start(query, {QStringLiteral("query"), QStringLiteral("default"),
                    QStringLiteral("application/vnd.openxmlformats-officedocument.spreadsheetml.sheet")});
    // Also false when the process did not start. A hung query is killed and waited for, so that
    // the QProcess is not destroyed while it runs.
    if (!p.waitForFinished(5000)) {
        p.kill();
        p.waitForFinished(1000);
        return true;
    }
    // Only a query that succeeded and printed nothing means that no program is set; a failed query
    // counts as not knowing.
    return p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0 ||
           !p.readAllStandardOutput().trimmed().isEmpty();
#else
    return true;
#endif
}

// Handing the returned opener back in restores the earlier state.
XlsxExport::Opener XlsxExport::setOpener(Opener o)
{
    return std::exchange(opener(), std::move(o));
}
