#pragma once

#include "documents/common/FindConfig.h"
#include "documents/common/FindQuery.h"

#include "data/KeyedQueryModel.h"

class Database;

// The rows of a Find window, read a page at a time as the grid scrolls, shown in the config's
// columns with their formats; the creator, editor and TranNo ride along unshown.
class FindListModel : public KeyedQueryModel
{
    Q_OBJECT
public:
    FindListModel(const FindConfig& config, QObject* parent = nullptr);

    // Runs the statement in place of the current list; throws DbError and keeps the old list.
    void load(const Database& db, const FindQuery::Statement& statement);

    QVariant extra(int row, FindQuery::Extra which) const;

    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const FindConfig& m_config;
};
