#include "ui/MatchCombo.h"

#include "data/Recordset.h"

#include <QFocusEvent>
#include <QLineEdit>

MatchCombo::MatchCombo(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    lineEdit()->setMaxLength(255);
    // Qt's own handling of a finished edit makes the first row of that name current, which
    // would trade a held namesake for another; the box settles typed text itself.
    disconnect(lineEdit(), SIGNAL(editingFinished()), this, nullptr);
    connect(lineEdit(), &QLineEdit::editingFinished, this, &MatchCombo::holdTypedRow);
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
    const int held = currentIndex();
    const QVariant heldId = held >= 0 && held < m_rows.size() ? m_rows[held].first : QVariant();
    const bool showsHeld = held >= 0 && matchedRow(text) == held;
    const QSignalBlocker block(this);
    m_rows = rows;
    clear();
    for (const auto& [id, name] : m_rows)
        addItem(name, id);
    const int at = rowOf(heldId);
    setCurrentIndex(at);
    // A held row renamed meanwhile shows its new name; other text stays as it was.
    setEditText(at >= 0 && showsHeld ? m_rows[at].second : text);
}

void MatchCombo::setCurrentId(const QVariant& id)
{
    const int row = rowOf(id);
    setCurrentIndex(row);
    setEditText(row >= 0 ? m_rows[row].second : QString());
}

void MatchCombo::showText(const QString& text)
{
    setCurrentIndex(matchedRow(text));
    setEditText(text);
}

QVariant MatchCombo::matchedId() const
{
    const int row = matchedRow(currentText());
    return row >= 0 ? m_rows[row].first : QVariant();
}

void MatchCombo::focusInEvent(QFocusEvent* event)
{
    // Before Qt's handling, which selects the text that a re-read would set again.
    if (event->reason() != Qt::PopupFocusReason)
        emit entered();
    QComboBox::focusInEvent(event);
}

int MatchCombo::matchedRow(const QString& text) const
{
    if (text.isEmpty())
        return -1;
    auto names = [&](int row) { return m_rows[row].second.compare(text, Qt::CaseInsensitive) == 0; };
    const int held = currentIndex();
    if (held >= 0 && held < m_rows.size() && names(held))
        return held;
    for (int row = 0; row < m_rows.size(); ++row)
        if (names(row))
            return row;
    return -1;
}

int MatchCombo::rowOf(const QVariant& id) const
{
    if (id.isNull())
        return -1;
    for (int row = 0; row < m_rows.size(); ++row)
        if (m_rows[row].first.toString() == id.toString())
            return row;
    return -1;
}

void MatchCombo::holdTypedRow()
{
    const int row = matchedRow(currentText());
    if (row < 0)
        return; // text that names no row leaves the held row as it was
    setCurrentIndex(row);
    if (currentText() != m_rows[row].second)
        setEditText(m_rows[row].second);
}
