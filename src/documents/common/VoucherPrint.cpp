/*
 * Runs a print from its query to the closed preview. preview() and show() supply only the query
 * and the render step; both end in handOver(), which sets the fields of ctx, renders the rows and
 * opens the modal preview. Since ctx is shared state, the rows stay in it just for the length of
 * the call.
 */
#include "documents/common/VoucherPrint.h"

#include "data/Database.h"
#include "documents/common/VoucherLayout.h"
#include "documents/common/VoucherQuery.h"
#include "print/PreviewDlg.h"
#include "print/Renderer.h"
#include "shell/AppContext.h"
#include "ui/Msg.h"

#include <exception>

namespace {

const QString CannotPrint = QStringLiteral("Cannot Print");

// Whatever way the print ends, the next one finds a fresh VoucherRst.
struct Release
{
    AppContext& ctx;
    ~Release()
    {
        if (ctx.VoucherRst)
            ctx.VoucherRst->close();
        ctx.VoucherRst.reset();
    }
};

} // namespace

bool VoucherPrint::preview(AppContext& ctx, qint64 tranNo, int docType, QWidget* parent)
{
    return show(
        ctx, [&ctx, tranNo] { return VoucherQuery::one(*ctx.AppConn, ctx.CurrencyName, tranNo); }, docType,
        parent);
}

bool VoucherPrint::show(AppContext& ctx, const std::function<Recordset()>& query, int docType,
                        QWidget* parent)
{
    // The layout is built inside the lambda, so an exception thrown while building it reaches
    // handOver()'s handlers like one thrown by render().
    return handOver(
        ctx, docType, query,
        [&ctx, docType](const Recordset& rows) {
            return Print::Renderer(VoucherLayout::layout(ctx, docType)).render(VoucherQuery::report(rows));
        },
        parent);
}

bool VoucherPrint::handOver(AppContext& ctx, int docType, const std::function<Recordset()>& query,
                            const std::function<Print::Document(const Recordset&)>& render, QWidget* parent)
{
    // Declared ahead of doc and the try block, so it runs on both failure returns and after the
    // modal preview, once doc is gone.
    const Release release{ctx};
    ctx.DocType = docType;
    Print::Document doc;
    try {
        ctx.VoucherRst = std::make_shared<Recordset>(query());
        doc = render(*ctx.VoucherRst);
    } catch (const DbError& e) {
        Msg::info(parent, CannotPrint, QStringLiteral("The documents could not be read: ") + e.text());
        return false;
    } catch (const std::exception& e) {
        Msg::info(parent, CannotPrint,
                  QStringLiteral("The print could not be laid out: ") + QString::fromUtf8(e.what()));
        return false;
    }
    Print::PreviewDlg::showModal(doc, parent);
    return true;
}
