#include "reports/common/LineMarks.h"

#include "data/Database.h"
#include "data/RowDigests.h"

#include <mutex>
#include <tuple>

namespace LineMarks {

namespace {

Code codeOf(const RowDigests::Key& key, Codes codes)
{
    if (codes == Codes::Numbers)
        return key.kind == RowDigests::Key::Integer ? Code(QString::number(key.integer)) : std::nullopt;
    switch (key.kind) {
    case RowDigests::Key::Null:
        return std::nullopt;
    case RowDigests::Key::Integer:
        return QString::number(key.integer);
    case RowDigests::Key::Real:
        return QString::number(key.real, 'g', 17);
    case RowDigests::Key::Text:
        break;
    }
    QByteArray text = key.text;
    for (char& c : text)
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    return QString::fromUtf8(text);
}

// A mark stands for the lines' values themselves, so a code whose lines were changed by anyone, in
// this program or not, no longer matches it.
std::mutex keptLock;
std::map<std::tuple<QString, int, QString>, Marks>& keptMarks()
{
    static std::map<std::tuple<QString, int, QString>, Marks> marks;
    return marks;
}

} // namespace

Marks read(const Database& db, const QString& select, const QString& code, const QStringList& values,
           const QVariantList& params, Codes codes)
{
    Marks marks;
    // Sums of sums: keys that are one code (a text in another case) add up to its mark.
    const RowDigests::Sums sums = RowDigests::read(db, select, code, values, params);
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        marks[codeOf(it.key(), codes)] += it.value();
    return marks;
}

Changed changed(const Marks& last, const Marks& now)
{
    Changed out;
    auto add = [&out](const Code& code) {
        if (code)
            out.codes << *code;
        else
            out.none = true;
    };
    for (const auto& [code, mark] : now) {
        const auto it = last.find(code);
        if (it == last.end() || it->second != mark)
            add(code);
    }
    for (const auto& [code, mark] : last)
        if (!now.count(code))
            add(code);
    return out;
}

Marks kept(const Database& db, int fyid, const QString& kind)
{
    const std::lock_guard<std::mutex> lock(keptLock);
    const auto it = keptMarks().find(std::make_tuple(db.bookName(), fyid, kind));
    return it == keptMarks().end() ? Marks{} : it->second;
}

void keep(const Database& db, int fyid, const QString& kind, const Marks& marks)
{
    const std::lock_guard<std::mutex> lock(keptLock);
    keptMarks()[std::make_tuple(db.bookName(), fyid, kind)] = marks;
}

} // namespace LineMarks
