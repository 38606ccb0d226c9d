#include "print/XlsxExport.h"

#include "print/PrintRecorders.h"
#include "support/MsgRecorder.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// One member of the workbook's zip, through unzip or else python3's zipfile.
QString zipMember(const QString& zip, const QString& member)
{
    QProcess p;
    if (!QStandardPaths::findExecutable(QStringLiteral("unzip")).isEmpty())
        p.start(QStringLiteral("unzip"), {QStringLiteral("-p"), zip, member});
    else
        p.start(QStringLiteral("python3"),
                {QStringLiteral("-c"),
                 QStringLiteral(
                     "import "
                     "sys,zipfile;sys.stdout.buffer.write(zipfile.ZipFile(sys.argv[1]).read(sys.argv[2]))"),
                 zip, member});
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Cells of a sheet by reference: (type attribute, raw value). Shared strings are resolved.
struct Cell
{
    QString type;
    QString value;
    bool formula = false;
};

QHash<QString, Cell> cells(const QString& sheet, const QString& shared)
{
    QStringList strings;
    static const QRegularExpression si(QStringLiteral("<si>(.*?)</si>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    for (auto it = si.globalMatch(shared); it.hasNext();) {
        QString s = it.next().captured(1);
        s.remove(tag);
        s.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
        strings << s;
    }
    QHash<QString, Cell> out;
    static const QRegularExpression c(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*?)(/>|>(.*?)</c>)"),
                                      QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression t(QStringLiteral("t=\"([a-zA-Z]+)\""));
    static const QRegularExpression v(QStringLiteral("<v>(.*?)</v>"));
    for (auto it = c.globalMatch(sheet); it.hasNext();) {
        const auto m = it.next();
        Cell cell;
        cell.type = t.match(m.captured(2)).captured(1);
        cell.formula = m.captured(4).contains(QStringLiteral("<f"));
        cell.value = v.match(m.captured(4)).captured(1);
        if (cell.type == QStringLiteral("s"))
            cell.value = strings.value(cell.value.toInt());
        out.insert(m.captured(1), cell);
    }
    return out;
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

} // namespace
