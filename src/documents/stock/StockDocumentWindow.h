#pragma once

#include "documents/common/DocumentControls.h"
#include "documents/common/DocumentWindow.h"
#include "documents/stock/StockDocument.h"
#include "documents/stock/StockDocumentPrint.h"

class ItemPickList;
class LineGrid;
class MatchCombo;
class QLabel;
class QLineEdit;
class StockPanel;

// The stock document windows: AddInventory (type 45), ReduceInventory (47) and
// InventoryTransfers (43). One window with a mode: a header with one location (a transfer's
// two), the stock grid with its item pick list and stock box, the line totals and the amount in
// words. An adjustment posts its two ledger lines and prints a voucher too; a transfer writes
// each line out of its source and a copy of it into its target.
class StockDocumentWindow : public DocumentWindow
{
    Q_OBJECT
public:
    using Mode = StockDocument::Mode;
    static constexpr int BlankRows = 200;

    StockDocumentWindow(Mode mode, AppContext& ctx, QWidget* parent = nullptr);
    ~StockDocumentWindow() override;

    static Params paramsOf(Mode mode);
    static QString nameOf(Mode mode);

    Mode mode() const { return m_mode; }
    // Recomputes the total boxes and the amount in words from the lines.
    void CalcTotals();
    // The document as the window shows it.
    StockDocument document() const;
    // The header as the layouts read it.
    StockDocumentPrint::Shown shown() const;

protected:
    void clearDocument(qint64 nextDocNo) override;
    void showDocument(const LoadedDocument& doc) override;
    ValidationChain checks() override;
    PostedDocument postDocument() override;
    void printDocument() override;
    void printVoucher() override;

private:
    void buildHeader();
    void buildGrid();
    void showStockInfo(const QString& itemCode);

    Mode m_mode;
    StockTotals m_totals;

    DocumentControls::Header m_header;
    MatchCombo* m_location = nullptr;   // LocationList, a transfer's LocationList1
    MatchCombo* m_locationTo = nullptr; // a transfer's LocationList2
    LineGrid* m_grid = nullptr;
    ItemPickList* m_itemList = nullptr;
    StockPanel* m_stockPanel = nullptr;
    QLineEdit* m_tCtn = nullptr;
    QLineEdit* m_tBonus = nullptr;
    QLineEdit* m_tQty = nullptr;
    QLineEdit* m_grTot = nullptr;
    QLabel* m_words = nullptr;
};
