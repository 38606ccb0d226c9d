#pragma once

#include "print/PageModel.h"
#include "print/PrintOutput.h"
#include "shell/AppContext.h"

#include <QColor>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// What the printed-document tests share: the business in the context, their fixture, the column
// headings of a page and a PDF read back as text.
namespace DocumentPrintSupport {

inline void setBusiness(AppContext& ctx, const QString& programDir)
{
    ctx.ProgramDir = programDir;
    ctx.BizName = QStringLiteral("Acme Traders");
    ctx.BizAdd = QStringLiteral("12 Canal Road");
    ctx.BizTel = QStringLiteral("Tel: 555-0100");
    ctx.BizEMail = QStringLiteral("E-Mail: acme@example.test");
    ctx.CurrencySymbol = QStringLiteral("Rs.");
    ctx.UName = QStringLiteral("Sara");
}

// A printed document's test: the business in the context, a program folder of its own (where a
// logo would be) and the window's boxes as the layout reads them. A test's SetUp fills the boxes
// after this one's.
template <typename Shown> class Fixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        setBusiness(ctx, dir.path());
    }

    QTemporaryDir dir;
    AppContext ctx;
    Shown shown;
};

// The texts standing on the column headings' grey ground, left to right.
inline QStringList headings(const Print::Page& page)
{
    const QColor ground(224, 224, 224);
    QStringList out;
    for (int i = 0; i + 1 < page.items.size(); ++i) {
        const Print::PageItem& box = page.items[i];
        const Print::PageItem& text = page.items[i + 1];
        if (box.kind == Print::PageItem::Kind::Box && box.fill == ground &&
            text.kind == Print::PageItem::Kind::Text && text.rect == box.rect)
            out << text.text;
    }
    return out;
}

// The document written as a PDF at the path and read back by pdftotext, blanks simplified; the
// error says what failed when the text is empty.
inline QString pdfText(const Print::Document& doc, const QString& path, QString* error)
{
    if (!Print::PrintOutput::toPdf(doc, path, error))
        return {};
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0) {
        *error = QStringLiteral("pdftotext failed");
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

} // namespace DocumentPrintSupport
