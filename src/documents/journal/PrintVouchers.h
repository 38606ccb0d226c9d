#pragma once

#include <QDate>
#include <QDialog>

class DocNoEdit;
class QDateEdit;
class QPushButton;
class QRadioButton;
struct AppContext;
struct BatchSelection;

// "Print Vouchers": the vouchers of one document type of the year, all or by date or number
// range, one per page through Voucher1 or Voucher2; or the year's sale invoices through Invoice02b.
// Writes nothing and stays open for the next run.
class PrintVouchers : public QDialog
{
    Q_OBJECT
public:
    // The type option that prints sale invoices in invoice form.
    static constexpr int SaleInvoices = 320;

    explicit PrintVouchers(AppContext& ctx, QWidget* parent = nullptr,
                           const QDate& today = QDate::currentDate());

    int selectedType() const { return m_type; }

    // "Print ": checks the number range, then previews the selection. False when refused or failed.
    bool print();

private:
    void criterionChosen(int index);
    bool selection(BatchSelection& out);

    AppContext& m_ctx;
    int m_type = 35;
    int m_criterion = 0;
    QDateEdit* m_dateFrom = nullptr;
    QDateEdit* m_dateTo = nullptr;
    DocNoEdit* m_serialFrom = nullptr;
    DocNoEdit* m_serialTo = nullptr;
    QPushButton* m_print = nullptr;
};
