#pragma once

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// Reads a written workbook back: one member of its zip, through unzip or else python3's zipfile.
inline QString zipMember(const QString& zip, const QString& member)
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

// A cell of a sheet: its type attribute ("s" shared text, "inlineStr" text written in place,
// "" a number or date serial) and its value, shared and inline strings resolved.
struct XlsxCell
{
    QString type;
    QString value;
    bool formula = false;
    int style = 0;  // index into the workbook's cell formats
    QString format; // its number format code ("General" when none), filled by xlsxSheet()
    bool isText() const { return type == QStringLiteral("s") || type == QStringLiteral("inlineStr"); }
};

inline QString xmlText(QString s)
{
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    s.remove(tag);
    return s.replace("&amp;", "&").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"");
}

// Cells of a sheet by reference ("A5").
inline QHash<QString, XlsxCell> xlsxCells(const QString& sheet, const QString& shared)
{
    QStringList strings;
    static const QRegularExpression si(QStringLiteral("<si>(.*?)</si>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    for (auto it = si.globalMatch(shared); it.hasNext();)
        strings << xmlText(it.next().captured(1));
    QHash<QString, XlsxCell> out;
    static const QRegularExpression c(QStringLiteral("<c r=\"([A-Z]+[0-9]+)\"([^>]*?)(/>|>(.*?)</c>)"),
                                      QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression t(QStringLiteral("t=\"([a-zA-Z]+)\""));
    static const QRegularExpression st(QStringLiteral("\\bs=\"([0-9]+)\""));
    static const QRegularExpression v(QStringLiteral("<v>(.*?)</v>"));
    static const QRegularExpression is(QStringLiteral("<is>(.*?)</is>"),
                                       QRegularExpression::DotMatchesEverythingOption);
    for (auto it = c.globalMatch(sheet); it.hasNext();) {
        const auto m = it.next();
        XlsxCell cell;
        cell.type = t.match(m.captured(2)).captured(1);
        cell.style = st.match(m.captured(2)).captured(1).toInt();
        cell.formula = m.captured(4).contains(QStringLiteral("<f"));
        cell.value = v.match(m.captured(4)).captured(1);
        if (cell.type == QStringLiteral("s"))
            cell.value = strings.value(cell.value.toInt());
        else if (cell.type == QStringLiteral("inlineStr"))
            cell.value = xmlText(is.match(m.captured(4)).captured(1));
        out.insert(m.captured(1), cell);
    }
    return out;
}

// The number format code of each cell format (by index) of a workbook's styles; the built-in
// formats by their codes.
inline QStringList xlsxNumberFormats(const QString& styles)
{
    QHash<int, QString> codes = {{0, "General"}, {1, "0"},        {2, "0.00"},
                                 {3, "#,##0"},   {4, "#,##0.00"}, {14, "mm-dd-yy"}};
    static const QRegularExpression numFmt(
        QStringLiteral("<numFmt numFmtId=\"([0-9]+)\" formatCode=\"([^\"]*)\""));
    for (auto it = numFmt.globalMatch(styles); it.hasNext();) {
        const auto m = it.next();
        codes.insert(m.captured(1).toInt(), xmlText(m.captured(2)));
    }
    static const QRegularExpression cellXfs(QStringLiteral("<cellXfs[^>]*>(.*?)</cellXfs>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression xf(QStringLiteral("<xf ([^>]*)"));
    static const QRegularExpression id(QStringLiteral("numFmtId=\"([0-9]+)\""));
    QStringList out;
    for (auto it = xf.globalMatch(cellXfs.match(styles).captured(1)); it.hasNext();) {
        const int n = id.match(it.next().captured(1)).captured(1).toInt();
        out << codes.value(n, QStringLiteral("built-in %1").arg(n));
    }
    return out;
}

// The first sheet of a workbook file, each cell with its number format.
inline QHash<QString, XlsxCell> xlsxSheet(const QString& path)
{
    QHash<QString, XlsxCell> cells = xlsxCells(zipMember(path, QStringLiteral("xl/worksheets/sheet1.xml")),
                                               zipMember(path, QStringLiteral("xl/sharedStrings.xml")));
    const QStringList formats = xlsxNumberFormats(zipMember(path, QStringLiteral("xl/styles.xml")));
    for (XlsxCell& c : cells)
        c.format = formats.value(c.style, QStringLiteral("?"));
    return cells;
}

// A cell a test expects: its reference, whether it is text, and its value as read back.
struct XlsxExpected
{
    QString ref;
    bool text;
    QString value;
};

inline void expectXlsxCells(const QHash<QString, XlsxCell>& cells, const QList<XlsxExpected>& expected)
{
    for (const XlsxExpected& e : expected) {
        SCOPED_TRACE(e.ref.toStdString());
        ASSERT_TRUE(cells.contains(e.ref));
        EXPECT_EQ(cells[e.ref].isText(), e.text);
        EXPECT_EQ(cells[e.ref].value, e.value);
    }
}
