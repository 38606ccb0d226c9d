/*
 * Keeps a level's row set and the highlight of its list on the same row. A row chosen in the list
 * moves the row set and then runs the window's callback; load works the other way, moving the row
 * set first and then the highlight. bind has to come before load and showCurrent, since both use
 * the frame it stores.
 */
#include "masters/common/ChartLevelBinding.h"

ChartLevelBinding::ChartLevelBinding(QString keyColumn, QString nameColumn)
    : m_key(std::move(keyColumn)), m_name(std::move(nameColumn))
{
}

void ChartLevelBinding::bind(ChartLevelFrame* frame, QObject* context, std::function<void()> shown)
{
    m_frame = frame;
    // The connection ends with `context`, but the lambda holds a bare pointer to this binding, so
    // the binding must live as long as the connection does.
    QObject::connect(frame, &ChartLevelFrame::rowChosen, context,
                     [this, shown = std::move(shown)](const QVariant& key) {
                         const int at = m_rows.indexOf(m_key, key);
                         if (at < 0)
                             return;
                         m_rows.moveTo(at);
                         shown();
                     });
}

void ChartLevelBinding::load(Recordset rows, const QVariant& select)
{
    m_rows = std::move(rows);
    m_frame->setRows(listRows(m_rows, m_key, m_name));
    const QString wanted = asText(select);
    int at = wanted.isEmpty() ? -1 : m_rows.indexOf(m_key, wanted);
    if (at < 0)
        at = m_rows.isEmpty() ? -1 : 0;
    m_rows.moveTo(at);
    // selectKey emits no rowChosen, so `shown` does not run here; the caller shows the row itself
    // after loading. The invalid key passed for an empty row set clears the highlight.
    m_frame->selectKey(at >= 0 ? m_rows.value(at, m_key) : QVariant());
}

QString ChartLevelBinding::text(const QString& column) const
{
    return asText(m_rows.value(column));
}

void ChartLevelBinding::showCurrent() const
{
    m_frame->setCode(text(m_key));
    m_frame->setName(text(m_name));
}

QString ChartLevelBinding::asText(const QVariant& value)
{
    return value.isNull() ? QString() : value.toString();
}

QList<ChartLevelFrame::Row> ChartLevelBinding::listRows(const Recordset& rows, const QString& keyColumn,
                                                        const QString& nameColumn)
{
    QList<ChartLevelFrame::Row> out;
    for (int i = 0; i < rows.recordCount(); ++i)
        out.append({rows.value(i, keyColumn), asText(rows.value(i, nameColumn))});
    return out;
}
