#pragma once

#include <QList>
#include <QString>

class QWidget;
struct AppContext;

// Opens the document a report line belongs to in that document's own window. A report calls
// open() with the line's document type and TranNo (on a double-click or Return on its grid):
// the type picks the window and its open right; an operator without the right is told so; the
// document is handed over by the open-a-record protocol (LedgerRef, LOpen, EditingRecord). The
// year-opening transaction (type 11) only brings up the opening-balances window. Other types
// (the year-closing transaction among them) open nothing.
namespace DrillDown {

struct Target
{
    int tranType;
    const char* window;
    int right;
    bool handsOver; // false: the window is only brought up
};

// The document windows of the ledgers and most reports; a report whose lines open other
// windows (or more types) passes its own table.
const QList<Target>& targets();
// The type's row of the table (pointing into it), or null.
const Target* targetOf(int tranType, const QList<Target>& table = targets());

// True when the line's window was asked for (right granted).
bool open(AppContext& ctx, int tranType, qint64 tranNo, QWidget* parent,
          const QList<Target>& table = targets());

} // namespace DrillDown
