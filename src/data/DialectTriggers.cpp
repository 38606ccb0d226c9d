#include "data/Dialect.h"

#include "data/SqlResource.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <optional>

// The server's form of the triggers SQLite runs: the same generated statements, their SQLite
// spellings put in the server's words, in a PL/pgSQL function run by a trigger on the same event:
// once per row with the same condition, or, where the statements read the rows as a set, once per
// statement over its rows.
namespace {

bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// Where the bracket opened at `open` closes, skipping texts; -1 when it does not.
qsizetype closing(const QString& s, qsizetype open)
{
    int depth = 0;
    bool inText = false;
    for (qsizetype i = open; i < s.size(); ++i) {
        const QChar c = s[i];
        if (inText) {
            inText = c != u'\'';
        } else if (c == u'\'') {
            inText = true;
        } else if (c == u'(') {
            ++depth;
        } else if (c == u')' && --depth == 0) {
            return i;
        }
    }
    return -1;
}

// Hands each place of s[from, to) that stands outside brackets and texts to `at`, until it says
// to stop.
template<typename At>
void eachTopLevel(const QString& s, qsizetype from, qsizetype to, At at)
{
    int depth = 0;
    bool inText = false;
    for (qsizetype i = from; i < to; ++i) {
        const QChar c = s[i];
        if (inText)
            inText = c != u'\'';
        else if (c == u'\'')
            inText = true;
        else if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        else if (depth == 0 && !at(i))
            return;
    }
}

// The top-level parts of s[from, to) split at commas.
QList<std::pair<qsizetype, qsizetype>> parts(const QString& s, qsizetype from, qsizetype to)
{
    QList<std::pair<qsizetype, qsizetype>> out;
    qsizetype start = from;
    eachTopLevel(s, from, to, [&](qsizetype i) {
        if (s[i] == u',') {
            out << std::pair{start, i};
            start = i + 1;
        }
        return true;
    });
    out << std::pair{start, to};
    return out;
}

// Where the word first stands outside brackets and texts in s; -1 when it does not.
qsizetype topLevelWord(const QString& s, QLatin1String word)
{
    qsizetype found = -1;
    eachTopLevel(s, 0, s.size() - word.size() + 1, [&](qsizetype i) {
        if (QStringView(s).mid(i, word.size()) == word && (i == 0 || !isNameChar(s[i - 1])) &&
            (i + word.size() == s.size() || !isNameChar(s[i + word.size()])))
            found = i;
        return found < 0;
    });
    return found;
}

// SQLite's MIN and MAX of several values are the server's LEAST and GREATEST.
QString scalarExtremes(QString s)
{
    static const QRegularExpression call(QStringLiteral("\\b(MIN|MAX)\\("));
    for (qsizetype at = 0;;) {
        const QRegularExpressionMatch m = call.match(s, at);
        if (!m.hasMatch())
            break;
        const qsizetype open = m.capturedEnd() - 1;
        const qsizetype close = closing(s, open);
        at = open + 1;
        if (close > 0 && parts(s, open + 1, close).size() > 1)
            s.replace(m.capturedStart(), 3, m.captured(1) == QLatin1String("MIN") ? QStringLiteral("LEAST")
                                                                                : QStringLiteral("GREATEST"));
    }
    return s;
}

// A list of numbers read as a table by SQLite's json_each: the same rows from a VALUES list.
QString jsonLists(QString s)
{
    static const QRegularExpression list(
        QStringLiteral("json_each\\('\\[([0-9,]*)\\]'\\)(?:\\s+(?!WHERE\\b|ON\\b|JOIN\\b|GROUP\\b)(\\w+)\\b)?"));
    for (QRegularExpressionMatch m = list.match(s); m.hasMatch(); m = list.match(s, m.capturedStart() + 1)) {
        QStringList rows;
        for (const QString& v : m.captured(1).split(u',', Qt::SkipEmptyParts))
            rows << u'(' + v + u')';
        const QString alias = m.captured(2).isEmpty() ? QStringLiteral("json_each") : m.captured(2);
        s.replace(m.capturedStart(), m.capturedLength(),
                  QStringLiteral("(VALUES %1) AS %2(value)").arg(rows.join(u','), alias));
    }
    return s;
}

} // namespace

QString Dialect::namedSubqueries(QString s)
{
    static const QRegularExpression from(QStringLiteral("(?<!DISTINCT )\\b(FROM|JOIN)\\s*\\((?=\\s*SELECT\\b)"));
    static const QRegularExpression named(QStringLiteral("^\\s*(AS\\s+)?(?!WHERE\\b|GROUP\\b|ORDER\\b|UNION\\b|"
                                                         "ON\\b|JOIN\\b|INNER\\b|LEFT\\b|CROSS\\b|LIMIT\\b)\\w"));
    int n = 0;
    for (QRegularExpressionMatch m = from.match(s); m.hasMatch(); m = from.match(s, m.capturedEnd())) {
        const qsizetype close = closing(s, m.capturedEnd() - 1);
        if (close < 0)
            break;
        if (!named.match(QStringView(s).mid(close + 1)).hasMatch())
            s.insert(close + 1, QStringLiteral(" AS q%1").arg(++n));
    }
    return s;
}

QString Dialect::asciiUpper(QString s)
{
    static const QRegularExpression call(QStringLiteral("\\bUPPER\\("));
    qsizetype texts = 0; // quotes before `scanned`: odd inside a text
    qsizetype scanned = 0;
    for (qsizetype at = 0;;) {
        const QRegularExpressionMatch m = call.match(s, at);
        if (!m.hasMatch())
            break;
        texts += QStringView(s).mid(scanned, m.capturedStart() - scanned).count(u'\'');
        scanned = m.capturedStart();
        const qsizetype open = m.capturedEnd() - 1;
        at = open + 1;
        if (texts % 2 != 0)
            continue;
        const qsizetype close = closing(s, open);
        if (close < 0)
            break;
        s.insert(close, QStringLiteral(") COLLATE \"C\""));
        s.insert(open + 1, u'(');
    }
    return s;
}

QString Dialect::distinctness(QString s)
{
    static const QRegularExpression isNot(
        QStringLiteral("\\bIS NOT (?!NULL\\b|DISTINCT\\b|TRUE\\b|FALSE\\b)"));
    static const QRegularExpression is(QStringLiteral("\\bIS (?!NOT\\b|NULL\\b|DISTINCT\\b|TRUE\\b|FALSE\\b)"));
    s.replace(isNot, QStringLiteral("IS DISTINCT FROM "));
    s.replace(is, QStringLiteral("IS NOT DISTINCT FROM "));
    return s;
}

QString Dialect::testsAsNumbers(QString s)
{
    static const QRegularExpression test(QStringLiteral("\\(([\\w.]+) IS NOT NULL\\)(?= AS )"));
    return s.replace(test, QStringLiteral("(CASE WHEN \\1 IS NOT NULL THEN 1 ELSE 0 END)"));
}

namespace {

// SQLite's date arithmetic on a date text.
QString dateArithmetic(QString s)
{
    static const QRegularExpression months(
        QStringLiteral("\\bdate\\(([\\w.]+), '\\+' \\|\\| ([\\w.]+) \\|\\| ' months'\\)"));
    return s.replace(months, QStringLiteral("to_char(CAST(\\1 AS date) + make_interval(months => CAST(\\2 AS "
                                            "integer)), 'YYYY-MM-DD')"));
}

// The key of a table as the schema declares it.
QStringList keyOf(const QString& table)
{
    static const QHash<QString, QStringList> keys = [] {
        static const QRegularExpression composite(QStringLiteral("PRIMARY KEY\\s*\\(([^)]*)\\)"));
        QHash<QString, QStringList> out;
        QList<SqlResource::SchemaObject> objects = SqlResource::schemaObjects();
        objects += SqlResource::objectsOf(QStringLiteral(":/sql/openitems.sql"));
        for (const SqlResource::SchemaObject& o : objects) {
            if (o.type != QLatin1String("table"))
                continue;
            QStringList key;
            if (const QRegularExpressionMatch m = composite.match(o.sql); m.hasMatch())
                for (const QString& c : m.captured(1).split(u','))
                    key << c.trimmed();
            else if (const QString k = SqlResource::integerKey(o.name); !k.isEmpty())
                key << k;
            out.insert(o.name.toLower(), key);
        }
        return out;
    }();
    return keys.value(table.toLower());
}

const QStringList& keywords()
{
    static const QStringList words = {
        QStringLiteral("CASE"),    QStringLiteral("WHEN"),     QStringLiteral("THEN"),  QStringLiteral("ELSE"),
        QStringLiteral("END"),     QStringLiteral("IS"),       QStringLiteral("NOT"),   QStringLiteral("NULL"),
        QStringLiteral("AND"),     QStringLiteral("OR"),       QStringLiteral("DISTINCT"),
        QStringLiteral("FROM"),    QStringLiteral("IN"),       QStringLiteral("TRUE"),  QStringLiteral("FALSE"),
        QStringLiteral("excluded")};
    return words;
}

// The bare column names of an expression named by their table; those inside a subquery too, or
// left as the subquery's.
QString qualifiedNames(const QString& condition, const QString& table, bool inSubqueries)
{
    QString q;
    bool inText = false;
    for (qsizetype i = 0; i < condition.size();) {
        const QChar c = condition[i];
        if (inText || c == u'\'') {
            inText = inText ? c != u'\'' : true;
            q += c;
            ++i;
            continue;
        }
        if (c == u'(' && !inSubqueries) {
            qsizetype k = i + 1;
            while (k < condition.size() && condition[k].isSpace())
                ++k;
            if (QStringView(condition).mid(k, 6) == QLatin1String("SELECT")) {
                const qsizetype close = closing(condition, i);
                if (close < 0)
                    return {};
                q += condition.mid(i, close + 1 - i);
                i = close + 1;
                continue;
            }
        }
        const bool nameStart = c.isLetter() || c == u'_' || c == u'"';
        if (!nameStart || (i > 0 && (isNameChar(condition[i - 1]) || condition[i - 1] == u'.'))) {
            q += c;
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        if (c == u'"')
            j = condition.indexOf(u'"', i + 1) + 1;
        else
            while (j < condition.size() && isNameChar(condition[j]))
                ++j;
        const QString word = condition.mid(i, j - i);
        qsizetype k = j;
        while (k < condition.size() && condition[k] == u' ')
            ++k;
        const bool call = k < condition.size() && (condition[k] == u'(' || condition[k] == u'.');
        q += call || keywords().contains(word, Qt::CaseInsensitive) ? word : table + u'.' + word;
        i = j;
    }
    return q;
}

// In an upsert's SET, a bare column is the row's there: the server would find it in the proposed
// row too, so it is named by its table.
QString qualifiedUpdate(const QString& statement)
{
    static const QRegularExpression target(QStringLiteral("^\\s*INSERT INTO (\\w+)"));
    const qsizetype set = statement.indexOf(QLatin1String("DO UPDATE SET "));
    const QRegularExpressionMatch t = target.match(statement);
    if (set < 0 || !t.hasMatch())
        return statement;
    const qsizetype from = set + 14;
    QString out = statement.left(from);
    const QList<std::pair<qsizetype, qsizetype>> items = parts(statement, from, statement.size());
    QStringList done;
    for (const auto& [a, b] : items) {
        const QString item = statement.mid(a, b - a);
        const qsizetype eq = item.indexOf(u'=');
        const QString q = qualifiedNames(item.mid(eq + 1), t.captured(1), true);
        done << item.left(eq + 1) + q;
    }
    return out + done.join(u',');
}

// SQLite's conflict clauses: an ignored row, a replaced one.
QString conflicts(const QString& statement)
{
    static const QRegularExpression ignore(QStringLiteral("^(\\s*)INSERT OR IGNORE INTO "));
    static const QRegularExpression replace(QStringLiteral("^(\\s*)INSERT OR REPLACE INTO (\\w+) \\(([^)]*)\\)"));
    QString s = statement;
    if (const QRegularExpressionMatch m = ignore.match(s); m.hasMatch())
        return s.replace(m.capturedStart(), m.capturedLength(), m.captured(1) + QStringLiteral("INSERT INTO ")) +
               QStringLiteral(" ON CONFLICT DO NOTHING");
    if (const QRegularExpressionMatch m = replace.match(s); m.hasMatch()) {
        const QStringList key = keyOf(m.captured(2));
        QStringList set;
        for (const QString& c : m.captured(3).split(u','))
            if (!key.contains(c.trimmed(), Qt::CaseInsensitive))
                set << QStringLiteral("%1 = excluded.%1").arg(c.trimmed());
        s.replace(m.capturedStart(), m.capturedLength(),
                  m.captured(1) + QStringLiteral("INSERT INTO %1 (%2)").arg(m.captured(2), m.captured(3)));
        return s + QStringLiteral(" ON CONFLICT (%1) DO ").arg(key.join(QStringLiteral(", "))) +
               (set.isEmpty() ? QStringLiteral("NOTHING") : QStringLiteral("UPDATE SET ") + set.join(u','));
    }
    return s;
}

struct Parsed
{
    QString name, timing, event, table, when, body;
    bool valid = false;
};

// SQLite's upsert takes the rows of its SELECT one by one, so that two of them with one key add
// up; the server refuses to touch a row twice in one statement. The rows are added up first, by
// the key, each column as its update combines it: a sum, the least or the greatest.
// A generated upsert: its head (1) with the table (2) and columns (3), its rows (4), and its
// conflict clause (5) with the key (6) and what it sets (7).
const QRegularExpression& upsertForm()
{
    static const QRegularExpression upsert(
        QStringLiteral("^(\\s*INSERT INTO (\\w+) \\(([^)]*)\\))\\s*(SELECT\\b[\\s\\S]*?)\\s*"
                       "(ON CONFLICT \\(([^)]*)\\) DO UPDATE SET ([\\s\\S]*))$"));
    return upsert;
}

// A generated insert that ignores a row already there: its head (1), its rows (2) and its
// conflict clause (3).
const QRegularExpression& ignoreForm()
{
    static const QRegularExpression ignore(QStringLiteral(
        "^(\\s*INSERT INTO \\w+ \\([^)]*\\))\\s*(SELECT\\b[\\s\\S]*?)\\s*(ON CONFLICT DO NOTHING)$"));
    return ignore;
}

QString preAggregated(const QString& statement, const QString& over = {})
{
    const QRegularExpressionMatch m = upsertForm().match(statement);
    if (!m.hasMatch())
        return statement;
    QStringList columns;
    for (const QString& c : m.captured(3).split(u','))
        columns << c.trimmed();
    QStringList key;
    for (const QString& c : m.captured(6).split(u','))
        key << c.trimmed().toLower();
    const QString set = m.captured(7);
    QHash<QString, QString> update;
    for (const auto& [a, b] : parts(set, 0, set.size())) {
        const QString item = set.mid(a, b - a);
        const qsizetype eq = item.indexOf(u'=');
        update.insert(item.left(eq).trimmed().toLower(), item.mid(eq + 1));
    }
    // Beside the rows a set trigger reads, a bare name could be a column of either.
    const QString of = over.isEmpty() ? QString() : QStringLiteral("rows_.");
    QStringList select, groups;
    for (const QString& c : columns) {
        if (key.contains(c.toLower())) {
            select << of + c;
            groups << of + c;
            continue;
        }
        const QString how = update.value(c.toLower());
        // A value that goes with the least document of the key: that row's own.
        static const QRegularExpression withLeast(
            QStringLiteral("\\bexcluded\\.(\\w+) < \\1 THEN excluded\\.(\\w+)\\b"));
        if (const QRegularExpressionMatch w = withLeast.match(how);
            w.hasMatch() && w.captured(2).compare(c, Qt::CaseInsensitive) == 0 &&
            w.captured(1).compare(c, Qt::CaseInsensitive) != 0) {
            select << QStringLiteral("(array_agg(%1%2 ORDER BY %1%3))[1]").arg(of, c, w.captured(1));
            continue;
        }
        const QString f = how.contains(QLatin1String("LEAST(")) || how.contains(QLatin1String("MIN(")) ||
                                  how.contains(QStringLiteral("excluded.%1 <").arg(c))
                              ? QStringLiteral("MIN")
                          : how.contains(QLatin1String("GREATEST(")) || how.contains(QLatin1String("MAX(")) ||
                                    how.contains(QStringLiteral("excluded.%1 >").arg(c))
                              ? QStringLiteral("MAX")
                          : how.contains(u'+') ? QStringLiteral("SUM")
                                               : QStringLiteral("MAX");
        select << QStringLiteral("%1(%2%3)").arg(f, of, c);
    }
    // A value left out is a missing number, not a text, once it is a subquery's.
    QString rows = m.captured(4);
    const qsizetype end = topLevelWord(rows, QLatin1String("FROM"));
    if (end > 0) {
        const QList<std::pair<qsizetype, qsizetype>> items = parts(rows, 6, end);
        for (qsizetype i = items.size() - 1; i >= 0; --i) {
            const QString item = rows.mid(items[i].first, items[i].second - items[i].first).trimmed();
            if (item == QLatin1String("NULL") || item.startsWith(QLatin1String("NULL AS ")))
                rows.replace(rows.indexOf(QLatin1String("NULL"), items[i].first), 4,
                             QStringLiteral("CAST(NULL AS double precision)"));
        }
    }
    return m.captured(1) + QStringLiteral("\n    SELECT %1 FROM %5(%2) AS rows_(%3) GROUP BY %4\n    ")
                               .arg(select.join(QStringLiteral(", ")), rows,
                                    columns.join(QStringLiteral(", ")), groups.join(QStringLiteral(", ")), over) +
           m.captured(5);
}

// A trigger that runs once for every row a statement wrote, reading them from the statement's own
// table of them: one upsert of twenty lines costs about what one line's did, where a trigger run
// per row costs twenty. Only an AFTER INSERT or DELETE trigger without a condition whose every
// statement has a form that reads the rows as a set: an upsert whose rows are added up by the key
// first, an insert that ignores a row already there, a recount whose values do not depend on the
// row, or a delete by one key. Any other stays a row trigger.
struct OncePerStatement
{
    QString rows;  // the statement's table of the rows: new_rows or old_rows
    QString row;   // the record the body names, NEW or OLD; its rows are new_row or old_row
    QString other; // the other record, which such a body never names
};

const OncePerStatement NewRows{QStringLiteral("new_rows"), QStringLiteral("NEW"), QStringLiteral("OLD")};
const OncePerStatement OldRows{QStringLiteral("old_rows"), QStringLiteral("OLD"), QStringLiteral("NEW")};

std::optional<OncePerStatement> oncePerStatement(const Parsed& p)
{
    if (p.timing != QLatin1String("AFTER") || !p.when.isEmpty())
        return std::nullopt;
    if (p.event == QLatin1String("INSERT"))
        return NewRows;
    if (p.event == QLatin1String("DELETE"))
        return OldRows;
    return std::nullopt;
}

QSet<QString> recordColumns(const QString& s)
{
    static const QRegularExpression named(QStringLiteral("\\b(?:NEW|OLD)\\.(\\w+)"));
    QSet<QString> out;
    for (QRegularExpressionMatchIterator it = named.globalMatch(s); it.hasNext();)
        out.insert(it.next().captured(1).toLower());
    return out;
}

// The records s names: NEW, OLD or both.
QSet<QString> recordsNamed(const QString& s)
{
    static const QRegularExpression record(QStringLiteral("\\b(NEW|OLD)\\."));
    QSet<QString> out;
    for (QRegularExpressionMatchIterator it = record.globalMatch(s); it.hasNext();)
        out.insert(it.next().captured(1));
    return out;
}

// The columns an UPDATE OF event lists, in lower case and unquoted; none for a plain UPDATE.
QSet<QString> listedColumns(const Parsed& p)
{
    QSet<QString> out;
    if (p.event.startsWith(QLatin1String("UPDATE OF ")))
        for (const QString& c : p.event.mid(10).split(u','))
            out.insert(c.trimmed().remove(u'"').toLower());
    return out;
}

// An upsert whose every column adds what the rows bring to what is there.
bool addsUp(const QString& statement)
{
    const QRegularExpressionMatch m = upsertForm().match(statement);
    if (!m.hasMatch())
        return false;
    const QString table = m.captured(2), set = m.captured(7);
    for (const auto& [a, b] : parts(set, 0, set.size())) {
        static const QRegularExpression sum(
            QStringLiteral("^\\s*(\\w+) = (?:(\\w+)\\.)?(\\w+) \\+ excluded\\.(\\w+)\\s*$"));
        const QRegularExpressionMatch t = sum.match(set.mid(a, b - a));
        if (!t.hasMatch() || (t.hasCaptured(2) && t.captured(2) != table) || t.captured(1) != t.captured(3) ||
            t.captured(1) != t.captured(4))
            return false;
    }
    return true;
}

QStringList statementsOf(const Parsed& p);

// An update trigger that keeps sums: each statement takes off what a row's old values brought, or
// adds what its new ones bring, and reads only columns whose change the trigger waits for. Run once
// for the statement over its old rows and its new ones, it leaves the sums as the row trigger does,
// without the condition: a row whose columns did not change takes off what it adds. The server
// keeps every version of a row an open transaction updated, so that a sum updated once per row of
// a long statement costs more with each update.
bool sumsOverUpdates(const Parsed& p)
{
    if (p.timing != QLatin1String("AFTER") || !p.event.startsWith(QLatin1String("UPDATE")) ||
        p.when.contains(QLatin1String("SELECT")))
        return false;
    const QSet<QString> watched = p.when.isEmpty() ? listedColumns(p) : recordColumns(p.when);
    for (const QString& statement : statementsOf(p)) {
        if (!addsUp(statement))
            return false;
        if (!(p.when.isEmpty() && watched.isEmpty()) && !watched.contains(recordColumns(statement)))
            return false;
    }
    return true;
}

// An update trigger's condition in its two kinds of parts joined by AND: the tests of the row, and
// the tests of the book (a subquery that names no record), the same for every row of a statement.
struct Conditions
{
    QStringList row, book;
    bool valid = false;
};

Conditions conditionsOf(const QString& when)
{
    Conditions out;
    if (topLevelWord(when, QLatin1String("BETWEEN")) >= 0)
        return out;
    QStringList parts;
    qsizetype start = 0;
    eachTopLevel(when, 0, when.size(), [&](qsizetype i) {
        if (QStringView(when).mid(i, 5) == QLatin1String(" AND ")) {
            parts << when.mid(start, i - start);
            start = i + 5;
        }
        return true;
    });
    parts << when.mid(start);
    for (const QString& part : parts) {
        const bool subquery = part.contains(QLatin1String("SELECT"));
        if (subquery && !recordsNamed(part).isEmpty())
            return out;
        (subquery ? out.book : out.row) << part.trimmed();
    }
    out.valid = true;
    return out;
}

// Whether `test` is true only of a row one of `columns` of which changed.
bool testsAChange(const QString& test, const QSet<QString>& columns)
{
    static const QRegularExpression changed(
        QStringLiteral("^\\s*OLD\\.\"?(\\w+)\"? IS NOT NEW\\.\"?(\\w+)\"?\\s*$"));
    QString t = test.trimmed();
    if (t.startsWith(u'(') && closing(t, 0) == t.size() - 1)
        t = t.mid(1, t.size() - 2);
    for (const QString& alternative : t.split(QStringLiteral(" OR "))) {
        const QRegularExpressionMatch m = changed.match(alternative);
        if (!m.hasMatch() || m.captured(1) != m.captured(2) || !columns.contains(m.captured(1).toLower()))
            return false;
    }
    return true;
}

// An update trigger that marks rows: each statement inserts what one record of the row brings and
// ignores a row already there, so that the marks of a statement's rows taken together are those
// its rows leave one by one. Its condition tests the row (the change of a column it waits for,
// when it names some) and the book. Run once for the statement, it pairs each new row with the old
// one of its key; a row whose key the update changed has no partner and is marked as changed,
// which a mark takes as no more than work to redo. Per row, the server ran the trigger's test of
// the book for each line that a running balance rewrite wrote: a third of the rewrite.
bool marksOverUpdates(const Parsed& p)
{
    if (p.timing != QLatin1String("AFTER") || !p.event.startsWith(QLatin1String("UPDATE")) ||
        keyOf(p.table).isEmpty())
        return false;
    // Without a test of the book, the row trigger's list of columns spares it the updates of
    // other columns, which a trigger once per statement would read: it has no such list.
    const Conditions c = conditionsOf(p.when);
    if (!c.valid || c.book.isEmpty())
        return false;
    if (const QSet<QString> listed = listedColumns(p);
        !listed.isEmpty() && std::none_of(c.row.cbegin(), c.row.cend(),
                                          [&listed](const QString& t) { return testsAChange(t, listed); }))
        return false;
    const QStringList statements = statementsOf(p);
    for (const QString& statement : statements)
        if (!ignoreForm().match(statement).hasMatch() || recordsNamed(statement).size() != 1)
            return false;
    return !statements.isEmpty();
}

// A marking statement over the statement's rows of its record, each paired with its partner of
// the other side, where the row's tests hold.
QString pairedMarks(const Parsed& p, const QString& statement)
{
    const QRegularExpressionMatch m = ignoreForm().match(statement);
    const bool isNew = recordsNamed(statement).contains(QStringLiteral("NEW"));
    const QString rows =
        isNew ? QStringLiteral("new_rows AS new_row") : QStringLiteral("old_rows AS old_row");
    const QString partners =
        isNew ? QStringLiteral("old_rows AS old_row") : QStringLiteral("new_rows AS new_row");
    const QString partner = isNew ? QStringLiteral("old_row") : QStringLiteral("new_row");
    const QStringList key = keyOf(p.table);
    QStringList pairs;
    for (const QString& k : key)
        pairs << QStringLiteral("old_row.%1 = new_row.%1").arg(k);
    const QStringList tests = conditionsOf(p.when).row;
    const QString where = tests.isEmpty()
                              ? QString()
                              : QStringLiteral("\n    WHERE %1.%2 IS NULL OR (%3)")
                                    .arg(partner, key.first(), tests.join(QStringLiteral(") AND (")));
    QString s = QStringLiteral(
                    "%1\n    SELECT q_.* FROM %2 LEFT JOIN %3 ON %4 CROSS JOIN LATERAL (%5) AS q_%6\n    %7")
                    .arg(m.captured(1), rows, partners, pairs.join(QStringLiteral(" AND ")), m.captured(2),
                         where, m.captured(3));
    static const QRegularExpression newRecord(QStringLiteral("\\bNEW\\."));
    static const QRegularExpression oldRecord(QStringLiteral("\\bOLD\\."));
    return s.replace(newRecord, QStringLiteral("new_row.")).replace(oldRecord, QStringLiteral("old_row."));
}

// The statement over every row of `once.rows`, or empty when it has no form that reads them as a set.
QString overEveryRow(const QString& statement, const OncePerStatement& once)
{
    static const QRegularExpression record(QStringLiteral("\\b(NEW|OLD)\\."));
    if (recordsNamed(statement).contains(once.other))
        return {};
    const QString row = once.row.toLower() + QStringLiteral("_row");
    const QString over = QStringLiteral("%1 AS %2 CROSS JOIN LATERAL ").arg(once.rows, row);
    QString s;
    static const QRegularExpression upsert(QStringLiteral("\\bON CONFLICT \\([^)]*\\) DO UPDATE SET "));
    static const QRegularExpression update(QStringLiteral("^\\s*UPDATE (\\w+) SET ([\\s\\S]*)$"));
    static const QRegularExpression byKey(
        QStringLiteral("^\\s*DELETE FROM (\\w+) WHERE (\\w+) = (?:NEW|OLD)\\.(\\w+)\\s*$"));
    if (upsert.match(statement).hasMatch()) {
        s = preAggregated(statement, over);
        if (s == statement)
            return {};
    } else if (const QRegularExpressionMatch m = ignoreForm().match(statement); m.hasMatch()) {
        s = QStringLiteral("%1\n    SELECT q_.* FROM %2(%3) AS q_\n    %4")
                .arg(m.captured(1), over, m.captured(2), m.captured(3));
    } else if (const QRegularExpressionMatch u = update.match(statement); u.hasMatch()) {
        // A recount of the rows the set's rows touch: what it sets does not depend on which row
        // matched, so a row that several match is set once, to the same.
        const QString rest = u.captured(2);
        const qsizetype where = topLevelWord(rest, QLatin1String("WHERE"));
        if (where < 0 || rest.left(where).contains(once.row + u'.'))
            return {};
        const QString condition = qualifiedNames(rest.mid(where + 5), u.captured(1), false);
        if (condition.isEmpty())
            return {};
        s = QStringLiteral("UPDATE %1 SET %2FROM %3 AS %4\n    WHERE%5")
                .arg(u.captured(1), rest.left(where), once.rows, row, condition);
    } else if (const QRegularExpressionMatch d = byKey.match(statement); d.hasMatch()) {
        s = QStringLiteral("DELETE FROM %1 WHERE %2 IN (SELECT %3.%4 FROM %5 AS %3)")
                .arg(d.captured(1), d.captured(2), row, d.captured(3), once.rows);
        return s;
    } else {
        return {};
    }
    // The row is a row of that table now, not the trigger's record.
    return s.replace(record, row + u'.');
}

Parsed parse(const QString& sql)
{
    static const QRegularExpression head(
        QStringLiteral("^CREATE TRIGGER (\\w+) (AFTER|BEFORE) (INSERT|DELETE|UPDATE(?: OF [^\\n]+?)?) ON (\\w+)"
                       "(?:\\s*\\nWHEN ([\\s\\S]*?))?\\s*\\nBEGIN\\n([\\s\\S]*)END\\s*$"));
    const QRegularExpressionMatch m = head.match(sql.trimmed());
    Parsed p;
    if (!m.hasMatch())
        return p;
    p = {m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5), m.captured(6), true};
    return p;
}

QString expression(const Dialect& server, const QString& sql)
{
    return server.statement(dateArithmetic(Dialect::distinctness(scalarExtremes(sql))));
}

QStringList statementsOf(const Parsed& p)
{
    QStringList out;
    for (const QString& statement : p.body.split(QStringLiteral(";\n"), Qt::SkipEmptyParts))
        if (!statement.trimmed().isEmpty())
            out << conflicts(statement);
    return out;
}

// The body's statements each over every row of the triggering statement; empty when one of them
// has no such form, and the trigger then runs per row.
QStringList setStatements(const Parsed& p)
{
    const std::optional<OncePerStatement> once = oncePerStatement(p);
    QStringList out;
    if (!once && !sumsOverUpdates(p)) {
        if (marksOverUpdates(p))
            for (const QString& statement : statementsOf(p))
                out << pairedMarks(p, statement);
        return out;
    }
    for (const QString& statement : statementsOf(p)) {
        const OncePerStatement& side = once                                                      ? *once
                                       : recordsNamed(statement).contains(QStringLiteral("NEW")) ? NewRows
                                                                                                 : OldRows;
        const QString s = overEveryRow(statement, side);
        if (s.isEmpty())
            return {};
        out << s;
    }
    return out;
}

// The statements the function runs, and whether it runs them once for all the statement's rows.
struct Body
{
    QStringList statements;
    bool once = false;
    QString guard; // what the book must hold for the statements to run
};

Body bodyStatements(const Parsed& p)
{
    Body b{setStatements(p), false, {}};
    b.once = !b.statements.isEmpty();
    if (!b.once)
        for (const QString& statement : statementsOf(p))
            b.statements << preAggregated(statement);
    if (!b.once && p.when.contains(QLatin1String("SELECT")))
        b.guard = p.when;
    else if (b.once && !p.when.isEmpty())
        b.guard = conditionsOf(p.when).book.join(QStringLiteral(" AND "));
    return b;
}

// The function's source: the trigger's head as a comment (so that a trigger made otherwise is
// told from this one by the source alone), then the statements.
QString bodyOf(const Parsed& p, const Body& body)
{
    const Dialect server(Dialect::Engine::Postgres);
    const bool inBody = !body.guard.isEmpty();
    const bool once = body.once;
    QString out = QStringLiteral("\n-- %1 %2 ON %3%4%5\nBEGIN\n")
                      .arg(p.timing, server.statement(p.event), p.table.toLower(),
                           p.when.isEmpty() ? QString() : QStringLiteral(" WHEN ") + expression(server, p.when).simplified(),
                           once ? QStringLiteral(" FOR EACH STATEMENT") : QString());
    if (inBody)
        out += QStringLiteral("IF ") + expression(server, body.guard) + QStringLiteral(" THEN\n");
    for (QString s : body.statements) {
        s = Dialect::namedSubqueries(jsonLists(Dialect::testsAsNumbers(s)));
        s = qualifiedUpdate(expression(server, s));
        out += s + QStringLiteral(";\n");
    }
    if (inBody)
        out += QStringLiteral("END IF;\n");
    // A row trigger before a delete that gives nothing back would stop the delete.
    const QString back = p.timing == QLatin1String("AFTER") ? QStringLiteral("NULL")
                         : p.event == QLatin1String("DELETE") ? QStringLiteral("OLD")
                                                              : QStringLiteral("NEW");
    return out + QStringLiteral("RETURN %1;\nEND\n").arg(back);
}

} // namespace

QString Dialect::triggerSource(const QString& sqliteTrigger)
{
    const Parsed p = parse(sqliteTrigger);
    return p.valid ? bodyOf(p, bodyStatements(p)) : QString();
}

QString Dialect::serverTrigger(const QString& sqliteTrigger)
{
    const Parsed p = parse(sqliteTrigger);
    if (!p.valid)
        return sqliteTrigger;
    const Dialect server(Engine::Postgres);
    const QString name = p.name.toLower();
    const Body body = bodyStatements(p);
    const std::optional<OncePerStatement> once = oncePerStatement(p);
    // The server takes a statement's rows only on a trigger without a list of columns.
    const bool update = body.once && !once;
    const bool when = !update && !p.when.isEmpty() && !p.when.contains(QLatin1String("SELECT"));
    const QString level =
        !body.once ? QStringLiteral(" FOR EACH ROW")
        : update
            ? QStringLiteral(" REFERENCING OLD TABLE AS old_rows NEW TABLE AS new_rows FOR EACH STATEMENT")
            : QStringLiteral(" REFERENCING %1 TABLE AS %2 FOR EACH STATEMENT").arg(once->row, once->rows);
    return QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql SET %2 AS $$%3$$;\n"
                          "CREATE TRIGGER %1 %4 %5 ON %6%7%8 EXECUTE FUNCTION %1()")
        .arg(name, QLatin1String(TriggerPlanning), bodyOf(p, body), p.timing,
             update ? QStringLiteral("UPDATE") : server.statement(p.event), p.table.toLower(), level,
             when ? QStringLiteral(" WHEN (") + expression(server, p.when) + u')' : QString());
}

QString Dialect::serverDropTrigger(const QString& name)
{
    // The function goes with the trigger that runs it.
    return QStringLiteral("DROP FUNCTION IF EXISTS %1() CASCADE").arg(name.toLower());
}
