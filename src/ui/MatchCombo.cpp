#include "ui/MatchCombo.h"

#include "data/Recordset.h"

#include <QLineEdit>

MatchCombo::MatchCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->setMaxLength(255);
}

void MatchCombo::setRows(const Recordset& rows, const QString& idColumn, const QString& nameColumn)
{
    QList<QPair<QVariant, QString>> list;
    for (int i = 0; i < rows.recordCount(); ++i)
        list.append({rows.value(i, idColumn), rows.value(i, nameColumn).toString()});
    setRows(list);
}

void MatchCombo::setRows(const QList<QPair<QVariant, QString>>& rows)
{
    const QString text = currentText();
    const QSignalBlocker block(this);
    m_rows = rows;
    clear();
    for (const auto& [id, name] : m_rows)
        addItem(name, id);
    setCurrentIndex(-1);
    setEditText(text);
}

void MatchCombo::setCurrentId(const QVariant& id)
{
    for (int i = 0; i < m_rows.size(); ++i) {
        if (!id.isNull() && m_rows[i].first.toString() == id.toString()) {
            setCurrentIndex(i);
            setEditText(m_rows[i].second);
            return;
        }
    }
    setCurrentIndex(-1);
    setEditText(QString());
}

QVariant MatchCombo::matchedId() const
{
    const QString text = currentText();
    if (text.isEmpty())
        return {};
    for (const auto& [id, name] : m_rows)
        if (name.compare(text, Qt::CaseInsensitive) == 0)
            return id;
    return {};
}
