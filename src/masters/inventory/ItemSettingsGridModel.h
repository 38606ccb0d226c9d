#pragma once

#include <QAbstractTableModel>

class ItemSettingsGridRows;

// The grid's view of the rows: shown values, headings, which cells take typing.
class ItemSettingsGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    ItemSettingsGridModel(ItemSettingsGridRows& rows, QObject* parent = nullptr);

    // After the rows were read again.
    void resetRows();
    // After values of every row changed in place (margin update, method buttons).
    void rowsChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Takes typed text; a value the cell refuses leaves it as it was.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

private:
    ItemSettingsGridRows& m_rows;
};
