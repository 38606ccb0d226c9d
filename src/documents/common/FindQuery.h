#pragma once

#include "documents/common/FindConfig.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <optional>

// The list query of a Find window: the year's documents of the config's type, optionally narrowed
// by one search field. Typed text only ever reaches the database as a bound value.
namespace FindQuery {

enum class Order { ByNumber, ByDate };

struct Search
{
    int field = 0; // index into FindConfig::fields
    QString value; // as typed, untrimmed
    QDate date;    // for the Date rule
};

struct Statement
{
    QString sql; // ends in " ORDER BY " and the keys
    QVariantList params;
    QStringList keys; // the order, which tells every row apart
};

// After the config's grid columns, every row carries these, in this order.
enum Extra { TranNo, AddedBy, TimeAdded, EditedBy, TimeEdited, ExtraCount };

// The field's message when the value does not satisfy its rule, else empty.
QString refusal(const FindField& field, const QString& value);

// The query for a search that passed refusal(); no search lists the whole year.
Statement build(const FindConfig& config, int fyid, const std::optional<Search>& search, Order order);

} // namespace FindQuery
