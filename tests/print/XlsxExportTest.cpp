#include "print/XlsxExport.h"

#include "print/PrintRecorders.h"
#include "support/MsgRecorder.h"
#include "support/XlsxReader.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Cell = XlsxCell;

QHash<QString, Cell> cells(const QString& sheet, const QString& shared)
{
    return xlsxCells(sheet, shared);
}

XlsxExport saleReport()
{
    XlsxExport x;
    x.titles = {"SALE REPORT", "For The Period Ended On  March 07, 2024"};
    x.columns = {{"Code", 15, XlsxExport::Kind::Text},
                 {"Date", 10, XlsxExport::Kind::Date},
                 {"Party Name", 30, XlsxExport::Kind::Text},
                 {"Net Total", 15, XlsxExport::Kind::Number, "#,##0.00;(#,##0.00)"}};
    x.rows = {{"0012", QDate(2024, 3, 7), "=1+1", 1234.5},
              {"SI 7", "2024-01-31", "@SUM(A1)", -20.25},
              {"SI 8", QVariant(), "+cmd", "(1,234.50)"},
              {"SI 9", "not a date", QVariant(), "n/a"}};
    x.totals = {QVariant(), QVariant(), "Totals", "1,214.25"};
    return x;
}

TEST(XlsxExportTest, TextStaysTextAndNumbersAreNumbers)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("sale.xlsx");
    QString error;
    ASSERT_TRUE(saleReport().save(path, &error)) << error.toStdString();

    const QString sheet = zipMember(path, "xl/worksheets/sheet1.xml");
    ASSERT_FALSE(sheet.isEmpty()) << "cannot read the sheet back";
    EXPECT_FALSE(sheet.contains("<f>")) << "no cell is ever a formula";
    const auto c = cells(sheet, zipMember(path, "xl/sharedStrings.xml"));

    const struct
    {
        const char* ref;
        const char* type;
        const char* value;
    } expected[] = {
        {"A1", "s", "SALE REPORT"}, {"A2", "s", "For The Period Ended On  March 07, 2024"},
        {"A4", "s", "Code"},        {"D4", "s", "Net Total"},
        {"A5", "s", "0012"},  // codes keep their leading zeros
        {"B5", "", "45358"},  // a date serial
        {"C5", "s", "=1+1"},  // a name like a formula stays a name
        {"D5", "", "1234.5"}, // a number cell
        {"B6", "", "45322"},  // ISO date text becomes a date
        {"C6", "s", "@SUM(A1)"},    {"D6", "", "-20.25"},
        {"C7", "s", "+cmd"},        {"D7", "", "-1234.5"}, // a formatted total reads as its number
        {"B8", "s", "not a date"},                         // what cannot be a date stays text
        {"D8", "s", "n/a"},         {"C10", "s", "Totals"},
        {"D10", "", "1214.25"},
    };
    for (const auto& e : expected) {
        ASSERT_TRUE(c.contains(e.ref)) << e.ref;
        EXPECT_EQ(c[e.ref].type, QString::fromLatin1(e.type)) << e.ref;
        EXPECT_EQ(c[e.ref].value, QString::fromLatin1(e.value)) << e.ref;
        EXPECT_FALSE(c[e.ref].formula) << e.ref;
    }
    for (const char* empty : {"A3", "B7", "C8", "A9", "D9", "A10"})
        EXPECT_FALSE(c.contains(empty)) << empty << " must stay empty";

    const QString styles = zipMember(path, "xl/styles.xml");
    EXPECT_TRUE(styles.contains("FF0000FF")) << "the title lines are blue";
    EXPECT_TRUE(styles.contains("#,##0.00;(#,##0.00)"));
    EXPECT_TRUE(styles.contains("dd-mm-yyyy"));
    EXPECT_TRUE(sheet.contains(QRegularExpression("<col min=\"3\" max=\"3\" width=\"30")));
}

// Sums of doubles carry residue: a money cell holds the amount rounded to cents (halves away
// from zero, as read) with a two-decimal format; a quantity keeps its value and its own format.
TEST(XlsxExportTest, MoneyCellsHoldCentsWithTwoDecimals)
{
    QTemporaryDir dir;
    XlsxExport x;
    x.titles = {"LEDGER"};
    x.columns = {{"Particulars", 20, XlsxExport::Kind::Text},
                 {"Amount", 12, XlsxExport::Kind::Money},
                 {"Qty", 10, XlsxExport::Kind::Number, "#,##0.000"}};
    const double residue = 726000.53 + 621.3; // 726621.8300000001
    x.rows = {{"residue", residue, 10.0 / 3},
              {"half", 2.675, 0.1 + 0.2},
              {"negative", -0.005, 1.0},
              {"typed", "(1,234.50)", "7"},
              {"not a figure", "n/a", QVariant()}};
    x.totals = {"Totals", residue * 2, QVariant()};
    const QString path = dir.filePath("money.xlsx");
    QString error;
    ASSERT_TRUE(x.save(path, &error)) << error.toStdString();
    const auto c = xlsxSheet(path);
    const QString money = XlsxExport::MoneyFormat;
    const struct
    {
        const char* ref;
        const char* value;
        QString format;
    } expected[] = {
        {"B4", "726621.83", money}, {"C4", "3.333333333333333", "#,##0.000"},
        {"B5", "2.68", money},      {"C5", "0.3", "#,##0.000"},
        {"B6", "-0.01", money},     {"B7", "-1234.5", money},
        {"C7", "7", "#,##0.000"},   {"B10", "1453243.66", money},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.ref);
        ASSERT_TRUE(c.contains(e.ref));
        EXPECT_FALSE(c[e.ref].isText());
        EXPECT_EQ(c[e.ref].value.toStdString(), e.value);
        EXPECT_EQ(c[e.ref].format.toStdString(), e.format.toStdString());
    }
    EXPECT_TRUE(c["B8"].isText()) << "what is no figure stays text";
    EXPECT_EQ(c["B8"].value, "n/a");
}

TEST(XlsxExportTest, NoRowLimitBelowTheFormatsOwn)
{
    QTemporaryDir dir;
    XlsxExport x;
    x.titles = {"BIG"};
    x.columns = {{"Code", 10, XlsxExport::Kind::Text}};
    // Title, an empty row, the headings: the last data row is the sheet's last row.
    x.rows.resize(XlsxExport::MaxRows - 3);
    x.rows.last() = {"last"};
    QString error;
    ASSERT_TRUE(x.save(dir.filePath("big.xlsx"), &error)) << error.toStdString();
    const QString sheet = zipMember(dir.filePath("big.xlsx"), "xl/worksheets/sheet1.xml");
    EXPECT_TRUE(sheet.contains("<c r=\"A1048576\" t=\"s\">"));

    x.rows.append({"one too many"});
    EXPECT_FALSE(x.save(dir.filePath("bigger.xlsx"), &error));
    EXPECT_TRUE(error.contains("1048576")) << error.toStdString();
}

TEST(XlsxExportTest, ExportOpensTheWrittenWorkbookOrSaysWhyNot)
{
    QTemporaryDir dir;
    {
        MsgRecorder msgs;
        OpenerRecorder opened;
        const QString path = dir.filePath("ok.xlsx");
        EXPECT_TRUE(saleReport().exportAndOpen(path));
        EXPECT_EQ(opened.paths, QStringList{path});
        EXPECT_TRUE(msgs.calls().isEmpty());
    }
    {
        MsgRecorder msgs;
        OpenerRecorder opened;
        EXPECT_FALSE(saleReport().exportAndOpen(dir.filePath("missing/folder/x.xlsx")));
        EXPECT_TRUE(opened.paths.isEmpty()) << "nothing to open";
        ASSERT_EQ(msgs.calls().size(), 1);
        EXPECT_EQ(msgs.calls()[0].title, "Cannot Export");
        EXPECT_EQ(msgs.calls()[0].icon, Msg::Icon::Information);
    }
    {
        MsgRecorder msgs;
        OpenerRecorder opened(false);
        EXPECT_FALSE(saleReport().exportAndOpen(dir.filePath("noapp.xlsx")));
        EXPECT_EQ(opened.paths.size(), 1);
        ASSERT_EQ(msgs.calls().size(), 1);
        EXPECT_TRUE(msgs.calls()[0].text.contains("noapp.xlsx"));
    }
}

// Where no program opens the workbook, the message gives its full path and the file stays for
// the user to find, also when the export was given a path relative to the working folder.
TEST(XlsxExportTest, NoProgramToOpenItTellsTheWorkbooksFullPath)
{
    QTemporaryDir dir;
    const QString was = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    MsgRecorder msgs;
    OpenerRecorder opened(false);
    const bool handed = saleReport().exportAndOpen("Trial Balance 20240131-101500.xlsx");
    QDir::setCurrent(was);
    EXPECT_FALSE(handed);
    const QString full =
        QDir::toNativeSeparators(QDir(dir.path()).absoluteFilePath("Trial Balance 20240131-101500.xlsx"));
    ASSERT_EQ(msgs.calls().size(), 1);
    EXPECT_EQ(msgs.calls()[0].title, "Cannot Open");
    EXPECT_EQ(msgs.calls()[0].text.toStdString(),
              ("The workbook was saved as " + full + ", but no program could open it.").toStdString());
    EXPECT_TRUE(QFileInfo::exists(full));
}

// The desktop's opener starts whether or not a program takes workbooks; the desktop's own
// answer decides, and where it cannot answer the opener is tried.
TEST(XlsxExportTest, TheDesktopIsAskedForAProgramFirst)
{
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    QTemporaryDir bin;
    const QByteArray path = qgetenv("PATH");
    auto answer = [&bin](const char* script) {
        QFile f(bin.filePath("xdg-mime"));
        f.remove();
        if (!script)
            return;
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("#!/bin/sh\n") + script + "\n");
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    };
    qputenv("PATH", QFile::encodeName(bin.path()));
    const struct
    {
        const char* script; // the desktop's query tool; none: not installed
        bool program;
    } cases[] = {
        {"exit 0", false},                 // names no program
        {"echo calc.desktop", true},       // names one
        {"echo broken >&2; exit 4", true}, // cannot tell
        {nullptr, true},                   // no tool to ask
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script ? c.script : "no tool");
        answer(c.script);
        EXPECT_EQ(XlsxExport::desktopHasProgram(), c.program);
    }
    qputenv("PATH", path);
#endif
}

TEST(XlsxExportTest, TempPathsAreFreshAndTame)
{
    const QString a = XlsxExport::tempPath("Sale/Report:*");
    EXPECT_TRUE(a.endsWith(".xlsx"));
    EXPECT_FALSE(QFileInfo(a).fileName().contains('/'));
    EXPECT_FALSE(QFileInfo(a).fileName().contains(':'));
    EXPECT_TRUE(QFileInfo(a).fileName().startsWith("Sale_Report__"));
    EXPECT_EQ(QFileInfo(a).absolutePath(),
              QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation)).absolutePath());
}

// A ledger of more lines than a 16-bit row counter holds, streamed one row at a time: every
// row arrives typed, codes keep their leading zeros, and the totals follow the last line.
TEST(XlsxExportTest, AStreamedSheetPastThirtyTwoThousandRowsReadsBackTyped)
{
    QTemporaryDir dir;
    const qint64 lines = 40000;
    XlsxExport x;
    x.titles = {"Cash in Hand", "Ledger For The Period Ended On  March 07, 2024"};
    x.columns = {{"Date", 12, XlsxExport::Kind::Date},
                 {"Tran No", 10, XlsxExport::Kind::Text},
                 {"Reference No.", 12, XlsxExport::Kind::Text},
                 {"Debit", 10, XlsxExport::Kind::Number}};
    qint64 next = 0;
    x.source = [&next, lines](QVariantList& row) {
        if (next >= lines)
            return false;
        row = {QDate(2024, 1, 1).addDays(next % 300), QStringLiteral("SI %1").arg(next),
               QStringLiteral("%1").arg(next, 6, 10, QLatin1Char('0')),
               next % 2 ? QVariant(double(next)) : QVariant()};
        ++next;
        return true;
    };
    x.sourceRows = lines;
    x.totals = {QVariant(), QVariant(), QVariant(), "1,234.50"};
    QList<qint64> told;
    x.progress = [&told](qint64 done, qint64) {
        told << done;
        return true;
    };
    const QString path = dir.filePath("ledger.xlsx");
    QString error;
    ASSERT_TRUE(x.save(path, &error)) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path + ".part"));
    ASSERT_GE(told.size(), 40);
    EXPECT_EQ(told.last(), lines);

    const auto c = xlsxSheet(path);
    // Title, title, empty, headings: the lines from row 5; row 5 + 32767 lies past any 16-bit count.
    const QList<XlsxExpected> expected = {
        {"A1", true, "Cash in Hand"},
        {"C4", true, "Reference No."},
        {"B5", true, "SI 0"},
        {"C5", true, "000000"},
        {"D6", false, "1"},
        {"A32772", false,
         QString::number(QDate(2024, 1, 1).addDays(32767 % 300).toJulianDay() -
                         QDate(1899, 12, 30).toJulianDay())},
        {"C32772", true, "032767"},
        {"D32772", false, "32767"},
        {"C40004", true, "039999"},
        {"D40004", false, "39999"},
        {"D40006", false, "1234.5"},
    };
    expectXlsxCells(c, expected);
    EXPECT_FALSE(c.contains("D5")) << "an empty debit leaves its cell empty";
    EXPECT_FALSE(c.contains("A40005"));
}

// A cancel or a failure leaves nothing where the workbook would be, and an earlier workbook
// of that name as it was; the reason is told.
TEST(XlsxExportTest, ACancelOrFailureLeavesNoPartialFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ledger.xlsx");
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    XlsxExport x = saleReport();
    x.rows.resize(5000);
    x.progress = [](qint64 done, qint64) { return done < 2000; };
    QString error;
    EXPECT_FALSE(x.save(path, &error));
    EXPECT_EQ(error, XlsxExport::CancelledText);
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "earlier");
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"ledger.xlsx"});

    // A folder where the workbook should go cannot be replaced.
    const QString blocked = dir.filePath("blocked.xlsx");
    ASSERT_TRUE(QDir().mkpath(blocked + "/inside"));
    EXPECT_FALSE(saleReport().save(blocked, &error));
    EXPECT_TRUE(error.contains("blocked.xlsx")) << error.toStdString();
    EXPECT_FALSE(QFileInfo::exists(blocked + ".part"));
}

// The workbook is written under a hidden name of the export's own: a file of the user's named
// like the target with ".part" is never touched, whether the export succeeds or is cancelled.
TEST(XlsxExportTest, AUsersFileNamedLikeThePartFileStays)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("ledger.xlsx");
    const QString users = path + ".part";
    {
        QFile f(users);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the user's own notes");
    }
    auto everyFile = [&dir] { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
    QString error;
    ASSERT_TRUE(saleReport().save(path, &error)) << error.toStdString();
    XlsxExport cancelled = saleReport();
    cancelled.progress = [](qint64, qint64) { return false; };
    EXPECT_FALSE(cancelled.save(path, &error));
    EXPECT_EQ(error, XlsxExport::CancelledText);

    QFile kept(users);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "the user's own notes");
    EXPECT_EQ(everyFile(), (QStringList{"ledger.xlsx", "ledger.xlsx.part"})) << "no part file is left behind";
    EXPECT_EQ(xlsxSheet(path).value("A1").value, "SALE REPORT");
}

// The user cancels a long export in its progress window: told, and no file.
TEST(XlsxExportTest, ALongExportShowsItsProgressAndCanBeCancelled)
{
    QTemporaryDir dir;
    MsgRecorder msgs;
    OpenerRecorder opened;
    XlsxExport x = saleReport();
    qint64 next = 0;
    x.source = [&next](QVariantList& row) {
        if (next++ >= 100000)
            return false;
        if (next == 3000)
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* bar = qobject_cast<QProgressDialog*>(w); bar && bar->isVisible())
                    bar->cancel();
        row = {QStringLiteral("%1").arg(next, 5, 10, QLatin1Char('0'))};
        return true;
    };
    x.sourceRows = 100000;
    const QString path = dir.filePath("long.xlsx");
    EXPECT_FALSE(x.exportAndOpen(path));
    EXPECT_LT(next, 10000) << "the export stopped soon after the cancel";
    EXPECT_EQ(msgs.texts(), QStringList{XlsxExport::CancelledText});
    EXPECT_TRUE(opened.paths.isEmpty());
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
