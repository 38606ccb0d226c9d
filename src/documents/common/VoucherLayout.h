#pragma once

#include "print/Layout.h"

struct AppContext;

// The two accounting-voucher layouts: Voucher1 for the cash, bank and journal documents (with each
// line's description), Voucher2 for the trade and stock documents. Each takes its title from the
// document type; a type that is not its own leaves the title empty.
namespace VoucherLayout {

enum class Kind { Voucher1, Voucher2 };

// The layout that prints a document type.
Kind kindOf(int docType);
// The title a layout gives a document type; empty when the type is not the layout's.
QString title(Kind kind, int docType);

Print::Layout layout(Kind kind, const AppContext& ctx, int docType);
inline Print::Layout layout(const AppContext& ctx, int docType)
{
    return layout(kindOf(docType), ctx, docType);
}

} // namespace VoucherLayout
