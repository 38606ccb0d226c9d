#pragma once

#include <QComboBox>
#include <QVariant>

class Recordset;

// A drop-down list over rows of (id, name) that the user may also type into. It "matches"
// only when its text is the name of one of its rows; its value is then that row's id.
class MatchCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit MatchCombo(QWidget* parent = nullptr);

    // Replaces the rows; the text is kept and matched again.
    void setRows(const Recordset& rows, const QString& idColumn, const QString& nameColumn);
    void setRows(const QList<QPair<QVariant, QString>>& rows);

    // Shows the name of the row with this id, or an empty text when no row has it.
    void setCurrentId(const QVariant& id);
    // The id of the row whose name is the text (letter case ignored); null when none matches.
    QVariant matchedId() const;
    bool matches() const { return !matchedId().isNull(); }

private:
    QList<QPair<QVariant, QString>> m_rows;
};
