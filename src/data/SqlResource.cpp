#include "data/SqlResource.h"

#include "data/Database.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <algorithm>

// The SQL lives in a resource of a static library: it must be registered by hand.
static void initSqlResources()
{
    Q_INIT_RESOURCE(data);
}

namespace SqlResource {

QString text(const QString& name)
{
    initSqlResources();
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("Missing resource ") + name);
    return QString::fromUtf8(f.readAll());
}

namespace {

void makeScratch(Database& scratch, const QString& resource)
{
    QString error;
    if (!scratch.openForCreate(QStringLiteral(":memory:"), &error))
        throw DbError(error);
    scratch.execScript(text(resource));
}

QList<SchemaObject> objectsIn(const Database& db)
{
    const Recordset r = db.query(QStringLiteral(
        "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL ORDER BY rowid"));
    QList<SchemaObject> out;
    for (int i = 0; i < r.recordCount(); ++i)
        out << SchemaObject{r.value(i, 0).toString(), r.value(i, 1).toString(), r.value(i, 2).toString(),
                            r.value(i, 3).toString()};
    return out;
}

// A script's statements as Database::execScript runs them: each ends with ';' at the end of a
// line, and whole '--' lines are left out.
QStringList statements(const QString& script)
{
    QStringList out;
    QString current;
    for (const QString& raw : script.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("--")) || (line.isEmpty() && current.isEmpty()))
            continue;
        current += raw + u'\n';
        if (line.endsWith(u';')) {
            out << current;
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        throw DbError(QStringLiteral("Unterminated statement: ") + current.trimmed());
    return out;
}

// An identifier at the start of `text` (bare or in double quotes), unquoted, and where it ends.
QString identifier(const QString& text, qsizetype from, qsizetype* end)
{
    qsizetype i = from;
    while (i < text.size() && text[i].isSpace())
        ++i;
    if (i < text.size() && text[i] == u'"') {
        const qsizetype close = text.indexOf(u'"', i + 1);
        *end = close + 1;
        return text.mid(i + 1, close - i - 1);
    }
    qsizetype j = i;
    while (j < text.size() && (text[j].isLetterOrNumber() || text[j] == u'_'))
        ++j;
    *end = j;
    return text.mid(i, j - i);
}

// The columns of a CREATE TABLE, in order: the first word of each part of its body that is not
// a constraint of the table.
QStringList columnsOfTable(const QString& sql, qsizetype bodyFrom)
{
    QStringList parts;
    QString part;
    int depth = 0;
    bool inComment = false;
    bool inQuote = false;
    for (qsizetype i = bodyFrom + 1; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (inComment) {
            inComment = c != u'\n';
            continue;
        }
        if (!inQuote && c == u'-' && i + 1 < sql.size() && sql[i + 1] == u'-') {
            inComment = true;
            continue;
        }
        if (c == u'\'' || c == u'"')
            inQuote = !inQuote;
        if (!inQuote && c == u'(')
            ++depth;
        if (!inQuote && c == u')' && depth-- == 0) {
            parts << part;
            break;
        }
        if (!inQuote && depth == 0 && c == u',') {
            parts << part;
            part.clear();
            continue;
        }
        part += c;
    }
    static const QStringList constraints{QStringLiteral("PRIMARY"), QStringLiteral("UNIQUE"),
                                         QStringLiteral("CHECK"), QStringLiteral("FOREIGN"),
                                         QStringLiteral("CONSTRAINT")};
    QStringList out;
    for (const QString& p : parts) {
        qsizetype end = 0;
        const QString word = identifier(p, 0, &end);
        const bool quoted = p.trimmed().startsWith(u'"');
        if (!word.isEmpty() && (quoted || !constraints.contains(word.toUpper())))
            out << word;
    }
    return out;
}

// The objects and columns a script makes, read off its text: SQLite keeps each CREATE as it was
// given (from CREATE to its last token), and every statement of these scripts is a plain CREATE
// TABLE or CREATE [UNIQUE] INDEX. Making them in a database of their own costs far more, at
// every start; the tests hold this reading to what SQLite makes (made()).
Shape readShape(const QString& script)
{
    Shape s;
    bool sequence = false;
    for (const QString& statement : statements(script)) {
        QString sql = statement.trimmed();
        sql.chop(1); // the ';'
        sql = sql.trimmed();
        const QStringList words = sql.left(64).simplified().split(u' ');
        const bool table = words.value(1).compare(QLatin1String("TABLE"), Qt::CaseInsensitive) == 0;
        const bool unique = words.value(1).compare(QLatin1String("UNIQUE"), Qt::CaseInsensitive) == 0;
        const bool index = unique || words.value(1).compare(QLatin1String("INDEX"), Qt::CaseInsensitive) == 0;
        if (words.value(0).compare(QLatin1String("CREATE"), Qt::CaseInsensitive) != 0 || (!table && !index))
            throw DbError(QStringLiteral("Not a CREATE TABLE or CREATE INDEX: ") + sql.left(80));
        // Past CREATE, TABLE or [UNIQUE] INDEX, to the name.
        qsizetype at =
            sql.indexOf(table ? QLatin1String("TABLE") : QLatin1String("INDEX"), 0, Qt::CaseInsensitive) + 5;
        qsizetype end = 0;
        const QString name = identifier(sql, at, &end);
        QString owner = name;
        if (index) {
            const qsizetype on = sql.indexOf(QLatin1String(" ON "), end, Qt::CaseInsensitive);
            owner = identifier(sql, on + 4, &end);
        }
        s.objects << SchemaObject{table ? QStringLiteral("table") : QStringLiteral("index"), name, owner,
                                  sql};
        if (table)
            s.columns << TableColumns{name, columnsOfTable(sql, sql.indexOf(u'(', end))};
        // SQLite makes its table of auto-numbers with the first table that has one.
        if (table && !sequence && sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive)) {
            sequence = true;
            s.objects << SchemaObject{QStringLiteral("table"), QStringLiteral("sqlite_sequence"),
                                      QStringLiteral("sqlite_sequence"),
                                      QStringLiteral("CREATE TABLE sqlite_sequence(name,seq)")};
        }
    }
    // In the order SQLite lists them by name, as made() does.
    std::sort(s.columns.begin(), s.columns.end(), [](const TableColumns& a, const TableColumns& b) {
        return a.table.toUtf8() < b.table.toUtf8();
    });
    return s;
}

const Shape& schemaShape()
{
    static const Shape shape = readShape(text(QStringLiteral(":/sql/schema.sql")));
    return shape;
}

} // namespace

Shape made(const QString& resource)
{
    Database scratch;
    makeScratch(scratch, resource);
    Shape s;
    s.objects = objectsIn(scratch);
    const Recordset r = scratch.query(
        QStringLiteral("SELECT m.name, p.name FROM sqlite_master AS m, pragma_table_info(m.name) AS p "
                       "WHERE m.type = 'table' AND m.name NOT LIKE 'sqlite!_%' ESCAPE '!' "
                       "ORDER BY m.name, p.cid"));
    for (int i = 0; i < r.recordCount(); ++i) {
        const QString table = r.value(i, 0).toString();
        if (s.columns.isEmpty() || s.columns.last().table != table)
            s.columns << TableColumns{table, {}};
        s.columns.last().columns << r.value(i, 1).toString();
    }
    return s;
}

QList<SchemaObject> objectsOf(const QString& resource)
{
    return readShape(text(resource)).objects;
}

const QList<SchemaObject>& schemaObjects()
{
    return schemaShape().objects;
}

const QList<TableColumns>& schemaColumns()
{
    return schemaShape().columns;
}

QString integerKey(const QString& table)
{
    static const QHash<QString, QString> keys = [] {
        static const QRegularExpression key(
            QStringLiteral("\\(\\s*\"?(\\w+)\"?\\s+INTEGER\\s+PRIMARY\\s+KEY\\b"));
        QHash<QString, QString> out;
        for (const SchemaObject& o : schemaObjects())
            if (o.type == QLatin1String("table"))
                if (const QRegularExpressionMatch m = key.match(o.sql); m.hasMatch())
                    out.insert(o.name.toLower(), m.captured(1));
        return out;
    }();
    return keys.value(table.toLower());
}

namespace {

// On the server: tables and indexes by name (its schema is made by this build), a trigger by the
// source of the function it runs.
bool presentOnServer(const Database& db, const QList<SchemaObject>& objects)
{
    QStringList names;
    for (const SchemaObject& o : objects)
        names << o.name.toLower();
    const Recordset r = db.query(
        QStringLiteral("SELECT CASE c.relkind WHEN 'i' THEN 'index' ELSE 'table' END, c.relname, '' FROM pg_class c"
                       " JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema()"
                       " AND c.relkind IN ('r', 'i') AND c.relname = ANY (string_to_array(?, ','))"
                       " UNION ALL SELECT 'trigger', p.proname, p.prosrc FROM pg_trigger t"
                       " JOIN pg_proc p ON p.oid = t.tgfoid JOIN pg_class c ON c.oid = t.tgrelid"
                       " JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = current_schema()"
                       " AND t.tgname = p.proname AND t.tgname = ANY (string_to_array(?, ','))"),
        {names.join(u','), names.join(u',')});
    QHash<QString, QString> have;
    for (int i = 0; i < r.recordCount(); ++i)
        have.insert(r.value(i, 0).toString() + u'\n' + r.value(i, 1).toString(), r.value(i, 2).toString());
    for (const SchemaObject& o : objects) {
        const auto found = have.constFind(o.type + u'\n' + o.name.toLower());
        if (found == have.cend() ||
            (o.type == QLatin1String("trigger") && *found != Dialect::triggerSource(o.sql)))
            return false;
    }
    return true;
}

} // namespace

bool present(const Database& db, const QList<SchemaObject>& objects)
{
    if (objects.isEmpty())
        return true;
    if (db.dialect().isServer())
        return presentOnServer(db, objects);
    // sqlite_master has no index: one pass over it for all the names, not one per object.
    QJsonArray names;
    for (const SchemaObject& o : objects)
        names.append(o.name);
    const Recordset r = db.query(QStringLiteral("SELECT type, name, sql FROM sqlite_master"
                                                " WHERE name IN (SELECT value FROM json_each(?))"),
                                 {QString::fromUtf8(QJsonDocument(names).toJson(QJsonDocument::Compact))});
    QHash<QString, QString> have;
    have.reserve(r.recordCount());
    for (int i = 0; i < r.recordCount(); ++i)
        have.insert(r.value(i, 0).toString() + u'\n' + r.value(i, 1).toString(), r.value(i, 2).toString());
    for (const SchemaObject& o : objects) {
        const auto found = have.constFind(o.type + u'\n' + o.name);
        if (found == have.cend() || *found != o.sql)
            return false;
    }
    return true;
}

} // namespace SqlResource
