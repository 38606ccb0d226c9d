#pragma once

#include <optional>

#include "print/Layout.h"

#include <QColor>
#include <QDate>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>

class LineModel;
class QWidget;
class Recordset;
struct AppContext;

// The pieces the printed documents (sale invoice, purchase bill) share: their colours, rules,
// column headings, totals rows, the "CANCELLED" stamp, the A4 heading with its company block and
// party boxes, the A4 totals block, and the hand-over of the saved lines to the preview.
namespace DocumentPrint {

inline const QColor HeadingGround(224, 224, 224);
inline const QColor TotalsGround(247, 247, 247);
inline const QColor RuleGrey(128, 128, 128);

inline constexpr int BI = Print::Font::Bold | Print::Font::Italic;

inline const QStringList A4Company{QStringLiteral("CoName"), QStringLiteral("CoAdd"), QStringLiteral("CoTel"),
                                   QStringLiteral("CoEMail")};

Print::Font arial(double size, int style = Print::Font::Plain);

// A totals caption: the word, two blanks and the currency symbol.
QString caption(const AppContext& ctx, const QString& word);

// A box's text read as a number, as the boxes show them ("1,250.00", " (5.00)").
double number(const QString& box);

Print::Control& bar(Print::Section& s, int left, int top, int width);
Print::Control& rule(Print::Section& s, int left, int top, int width);
void frame(Print::Section& s, const QString& name, const QRect& r);

// "CANCELLED" across the given width, printed over what stands below it; hidden unless cancelled.
void stamp(Print::Section& s, int top, int width, bool cancelled);

struct Column
{
    QString heading;
    QString field;
    int left;
    int width;
    Qt::Alignment align = Qt::AlignRight;
    QString format;
    bool grow = false;
    int headLeft = -1; // the heading's own place, when it differs from the field's
    int headWidth = -1;
};

Column text(const QString& heading, const QString& field, int left, int width, Qt::Alignment align,
            int headLeft = -1, int headWidth = -1);
Column figure(const QString& heading, const QString& field, int left, int width, int headWidth = -1,
              const QString& format = QString(), Qt::Alignment align = Qt::AlignRight);

// The column headings on their grey ground in the header and one field per column in the detail.
void columns(Print::Layout& l, Print::Section& head, int headTop, const Print::Font& headFont, int rowHeight,
             const QList<Column>& cols);

// One row of a totals block: a right-aligned caption and its value, on the lighter grey.
void totalsRow(Print::Section& s, const QString& capName, const QRect& capRect, const QString& capText,
               const Print::Font& capFont, const QString& valName, const QRect& valRect, const QString& value,
               const Print::Font& valFont);

void preparedBy(Print::Section& s, const AppContext& ctx, const QRect& r, const Print::Font& f);

struct Sign
{
    int left;
    int width; // of the caption; the rule above it is 1725 wide
    QString caption;
};

// The signature places of a voucher or note: a grey rule with its caption in Arial 9 bold italic
// at top, and the user's name alone (PrintByLbl, Arial 9 italic) one line lower under the first.
void signatures(Print::Section& s, const AppContext& ctx, int top, const QList<Sign>& signs, int nameWidth);

// What the A4 heading shows of a document besides the company.
struct A4Heading
{
    QString numberCaption, dateCaption, title;
    QString docNo;
    QDate date;
    QString partyCaption; // "To: M/s", "From: M/s"
    QString partyName, partyAddress, partyTel;
    int captionWidth = 1155, partyWidth = 4170;
    QStringList termCaptions; // the right box, five rows named Nature, D1Txt, D1DtTxt, D2Txt, D2DtTxt
    QStringList termValues;
    int stampTop = 2160;
    bool cancelled = false;
    // The credit and debit notes print the remarks ("Description", DescLbl) over a rule under the
    // boxes, which moves the grey band of the column headings down to bandTop.
    std::optional<QString> description;
    int bandTop = 4320;
};

// The top of an A4 page header: the logo with the four company lines right-aligned beside it
// (centred across the page without a logo) and the grey rule under them (HeadLine).
void companyBlock(Print::Layout& l, const AppContext& ctx, const QSize& logo);

// The A4 page header down to the grey band of the column headings: the logo with the company
// lines beside it (centred across the page without a logo), the rule, number, date and boxed
// title, the party and terms boxes and the stamp.
void a4Header(Print::Layout& l, const AppContext& ctx, const QSize& logo, const A4Heading& v);

// The eight columns of an A4 document with a discount column: S. No., Particulars, Quantity, Bonus,
// Rate, Gross Amount, Discount, Net Amount; headings under the grey band, one field each per line.
void a4LineColumns(Print::Layout& l, int rowHeight, int bandTop = 4320);

// The rule under the last line, the totals caption and the sums of Quantity, Bonus, Gross Amount,
// Discount and Net Amount in the A4 report footer.
void a4LineSums(Print::Section& f, const QString& totalsCaption);

struct TotalRow
{
    QString word;
    QString value; // as printed
    int captionWidth = 2295;
    int valueWidth = 1590;
};

// The A4 report footer below the column sums: the amount in words, the bordered totals box of
// six rows TLbl1..TLbl6 / T1..T6, the signature line and "Prepared By: ".
void a4Totals(Print::Section& f, const AppContext& ctx, const QString& words, int boxWidth,
              const QList<TotalRow>& rows);

// Below an A4 header of the trade notes (purchase bill, credit and debit notes): the eight line
// columns, their sums under "Totals" with the currency, and the words and the six totals boxes,
// each (word, box text as the window shows it) printed in the grid's number format.
void a4TradeBody(Print::Layout& l, const AppContext& ctx, const QString& words,
                 const QList<std::pair<QString, QString>>& boxes, int bandTop = 4320);

// The saved lines as the layouts bind them: every column of the line set, the key as FlowId and
// Serial numbering the lines from 1 in their order.
Recordset savedLines(const LineModel& lines);

// The document print hand-over: DocType and VoucherRst (the lines) set on the context, the
// layout shown modally, VoucherRst released when the preview closes.
void preview(AppContext& ctx, int docType, const Print::Layout& layout, const Recordset& lines,
             QWidget* parent);

} // namespace DocumentPrint
