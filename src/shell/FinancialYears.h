#pragma once

#include <QDialog>

struct AppContext;
class QDate;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;

// Lists the financial years, adds a year and changes a year's dates. A year is stored together
// with its opening and closing transactions.
class FinancialYears : public QDialog
{
    Q_OBJECT
public:
    explicit FinancialYears(AppContext& ctx, QWidget* parent = nullptr);

    // The dates a year may have.
    static QDate firstDay();
    static QDate lastDay();

private:
    void reload(int selectId);
    void showYear(int row);
    void dateEdited();
    void add();
    void save();
    void setBrowsing(bool browsing);
    void setDates(const QDate& start, const QDate& end);

    AppContext& m_ctx;
    QListWidget* m_list = nullptr;
    QDateEdit* m_start = nullptr;
    QDateEdit* m_end = nullptr;
    QLineEdit* m_abbreviation = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;

    int m_selectedId = 0;
    bool m_adding = false;
    bool m_showing = false; // the window itself is setting the pickers
};
