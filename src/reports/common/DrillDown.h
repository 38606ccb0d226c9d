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

const QList<Target>& targets();
const Target* targetOf(int tranType);

// True when the line's window was asked for (right granted).
bool open(AppContext& ctx, int tranType, qint64 tranNo, QWidget* parent);

} // namespace DrillDown
