#include "reports/common/LedgerStream.h"

#include <memory>

namespace LedgerStream {

namespace {

// Reads the codes' lines in order, a code's page at a time. Each code gives exactly the rows
// counted before: where fewer lines print (a book changed meanwhile by another user) the code's
// heading-only row stands in for each missing one, and it prints nothing.
class LineReader
{
public:
    LineReader(std::shared_ptr<const QList<Code>> codes, Page page, QList<int> lineFields, int width,
               int pageLines)
        : m_codes(std::move(codes)), m_pageOf(std::move(page)), m_fields(std::move(lineFields)),
          m_width(width), m_pageLines(pageLines)
    {
    }

    bool operator()(QVariantList& row)
    {
        while (m_code < m_codes->size()) {
            const Code& c = (*m_codes)[m_code];
            if (m_given >= std::max<qint64>(c.lines, 1)) {
                ++m_code;
                m_given = 0;
                m_page.clear();
                m_next = 0;
                m_pageEnded = false;
                continue;
            }
            ++m_given;
            row.clear();
            row.reserve(m_width);
            row << c.head;
            if (c.lines > 0 && nextLine(c)) {
                const QVariantList& line = m_page[m_next++];
                if (m_fields.isEmpty())
                    row << line;
                else
                    for (const int f : m_fields)
                        row << line.value(f);
            } else {
                while (row.size() < m_width)
                    row << QVariant();
            }
            return true;
        }
        return false;
    }

private:
    // Whether a line of the code stands in the page, reading its next page when due.
    bool nextLine(const Code& c)
    {
        if (m_next < m_page.size())
            return true;
        if (m_pageEnded)
            return false;
        const QVariantList after = m_page.isEmpty() ? QVariantList() : m_page.last();
        m_page = m_pageOf(c.key, after.isEmpty() ? nullptr : &after, m_pageLines);
        m_next = 0;
        m_pageEnded = m_page.size() < m_pageLines;
        return !m_page.isEmpty();
    }

    std::shared_ptr<const QList<Code>> m_codes;
    Page m_pageOf;
    QList<int> m_fields;
    int m_width;
    int m_pageLines;
    qsizetype m_code = 0;
    qint64 m_given = 0; // rows of the code given so far
    QList<QVariantList> m_page;
    qsizetype m_next = 0;
    bool m_pageEnded = false;
};

} // namespace

Print::ReportData data(const QStringList& columns, QList<Code> codes, Page page, QList<int> lineFields,
                       int pageLines)
{
    qint64 rows = 0;
    for (const Code& c : codes)
        rows += std::max<qint64>(c.lines, 1);
    auto held = std::make_shared<const QList<Code>>(std::move(codes));
    const int width = int(columns.size());
    return Print::ReportData(columns, int(rows), [held, page, lineFields, width, pageLines] {
        return Print::ReportData::Reader(LineReader(held, page, lineFields, width, pageLines));
    });
}

} // namespace LedgerStream
