#pragma once

#include "documents/common/PostedDocument.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

struct AppContext;

// How a document's box texts become stored values, the same for every posting document.
namespace PostingValues {

// An account code as stored: a whole number; NULL when the text is none.
QVariant code(const QString& text);
// Text columns a document leaves empty hold an empty text, not NULL.
QString text(const QString& s);
// A date as stored (ISO); NULL when there is none.
QString isoDate(const QDate& d);
// The header columns every document ends with: the year, who added and edited it and when, and
// whether it is cancelled. An edit keeps the added pair.
void closeHeader(PostedDocument& doc, const AppContext& ctx, const QDateTime& now, bool cancelled);

} // namespace PostingValues
