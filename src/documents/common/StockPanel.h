#pragma once

#include "data/Recordset.h"

#include <QFrame>
#include <QVariant>
#include <QVector>

#include <functional>

class QLabel;
class QTableWidget;
struct AppContext;

// The panel that floats beside an item pick list: the item's picture, category and price, its
// stock balance, the last price and the latest lines of the item. It shows what the window
// gives it; the picture it finds itself ("Pics/<code>.jpg", else "Pics/NoPic.jpg", else none).
class StockPanel : public QFrame
{
    Q_OBJECT
public:
    struct HistoryColumn
    {
        QString head;
        QString field;
        QString format; // number or date pattern; empty shows the value as it is
        int widthTwips = 900;
        Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    };

    struct Info
    {
        QString itemCode;
        QString category;
        QVariant price;
        QString balanceText;
        QVariant lastPrice; // null: none
        QString historyParty;
        Recordset history;
    };

    // Without history columns the panel has no history (and no "History:" line).
    StockPanel(QString programDir, QVector<HistoryColumn> historyColumns, QWidget* parent = nullptr);

    // "Sale Price $:" and "Last Price $:", as the window words them.
    void setCaptions(const QString& priceCaption, const QString& lastCaption);
    void showInfo(const Info& info);
    // Shows the item of row `row` of a pick list's rows (an empty code: nothing): its category
    // and its stock balance of the year, and what `more` adds. A failing query leaves out what
    // it would have given.
    void showItem(const AppContext& ctx, const Recordset& items, int row, const QString& itemCode,
                  const std::function<void(Info&)>& more = {});
    void clear();

    QString shownPicture() const { return m_pictureFile; }

private:
    QString m_programDir;
    QVector<HistoryColumn> m_columns;
    QString m_pictureFile;
    QLabel* m_picture;
    QLabel* m_category;
    QLabel* m_priceCaption;
    QLabel* m_price;
    QLabel* m_balance;
    QLabel* m_lastCaption;
    QLabel* m_lastPrice;
    QLabel* m_party;
    QTableWidget* m_history = nullptr;
};
