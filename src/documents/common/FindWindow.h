#pragma once

#include "documents/common/FindConfig.h"
#include "documents/common/FindQuery.h"

#include <QDate>
#include <QDialog>

#include <optional>

class DocumentOpener;
class FindListModel;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableView;
struct AppContext;

// The Find window of a document type, shown modally by its document window's "Find" button:
// the year's documents of the type, narrowed by one search field, sorted by number or date,
// and the chosen one opened in the document window through the open-a-record protocol.
class FindWindow : public QDialog
{
    Q_OBJECT
public:
    FindWindow(const FindConfig& config, AppContext& ctx, DocumentOpener& opener, QWidget* parent = nullptr,
               const QDate& today = QDate::currentDate());

    void done(int result) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fieldChosen(int index);
    void find();
    void refresh();
    void sortBy(int section);
    void openCurrent();
    void currentRowChanged();
    // Lists the year's documents under the search; on a failure tells the user, keeps the list.
    bool list(const std::optional<FindQuery::Search>& search, FindQuery::Order order);

    const FindConfig& m_config;
    AppContext& m_ctx;
    DocumentOpener& m_opener;
    std::optional<FindQuery::Search> m_search; // what the shown list was narrowed by

    FindListModel* m_model = nullptr;
    QComboBox* m_fields = nullptr;
    QLineEdit* m_value = nullptr;
    QDateEdit* m_date = nullptr;
    QPushButton* m_find = nullptr;
    QPushButton* m_refresh = nullptr;
    QTableView* m_grid = nullptr;
    QLineEdit* m_tranNo = nullptr;
    QLineEdit* m_addedBy = nullptr;
    QLineEdit* m_addedOn = nullptr;
    QLineEdit* m_editedBy = nullptr;
    QLineEdit* m_editedOn = nullptr;
};
