#pragma once

#include <QComboBox>
#include <QVariant>

class QFocusEvent;
class Recordset;

// A drop-down list over rows of (id, name) that the user may also type into. It "matches"
// only when its text is the name of one of its rows; its value is then that row's id.
//
// Names repeat, so the box holds the row that was chosen (with the mouse or the keys) or
// loaded, and its value is that row's id for as long as the text names it. Typed text that
// names several rows keeps the held one, else takes the first. Reading the rows again keeps
// the held row when it is still among them.
class MatchCombo : public QComboBox
{
    Q_OBJECT
public:
    explicit MatchCombo(QWidget* parent = nullptr);

    // Replaces the rows; the text and the held row are kept.
    void setRows(const Recordset& rows, const QString& idColumn, const QString& nameColumn);
    void setRows(const QList<QPair<QVariant, QString>>& rows);

    // Shows and holds the row with this id, or an empty text and no row when no row has it.
    void setCurrentId(const QVariant& id);
    // Shows this text and holds the row it names (the held one first), or none.
    void showText(const QString& text);
    // The id of the row the text names (letter case ignored): the held row when it does,
    // else the first such row; null when none does.
    QVariant matchedId() const;
    bool matches() const { return !matchedId().isNull(); }

signals:
    // The box got the focus from outside, not back from its own list: a window reads its
    // rows again here, so rows added elsewhere can be chosen.
    void entered();

protected:
    void focusInEvent(QFocusEvent* event) override;

private:
    int matchedRow(const QString& text) const;
    int rowOf(const QVariant& id) const;
    void holdTypedRow();

    QList<QPair<QVariant, QString>> m_rows;
};
