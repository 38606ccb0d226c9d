/*
 * Builds a framed box of labels, with an optional history table, and fills it from an Info.
 * showItem gathers the category, the balance and the caller's additions into an Info and hands it
 * to showInfo, which writes the widgets; clear sends an empty Info the same way. Whether history
 * columns were given at construction decides if the table exists, and m_history stays null without
 * them.
 */
#include "documents/common/StockPanel.h"

#include "data/Database.h"
#include "documents/common/StockInfo.h"
#include "masters/inventory/ItemPicture.h"
#include "print/Format.h"
#include "shell/AppContext.h"
#include "ui/Twips.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QTableWidget>

namespace {

QLabel* named(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    return label;
}

} // namespace

// The columns are moved into m_columns, so the body must read the member and not the parameter.
StockPanel::StockPanel(QString programDir, QVector<HistoryColumn> historyColumns, QWidget* parent)
    : QFrame(parent), m_programDir(std::move(programDir)), m_columns(std::move(historyColumns))
{
    setObjectName(QStringLiteral("StockBox"));
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);

    m_picture = named(QStringLiteral("ItemPic"), this);
    m_picture->setFixedSize(120, 90);
    // The picture is stretched to the fixed 120 by 90 pixels whatever its own proportions, so a
    // large file does not widen the panel.
    m_picture->setScaledContents(true);
    m_category = named(QStringLiteral("CatLbl"), this);
    m_priceCaption = named(QStringLiteral("PriceLbl"), this);
    m_price = named(QStringLiteral("PrLbl"), this);
    m_balance = named(QStringLiteral("StockBalance"), this);
    m_lastCaption = named(QStringLiteral("LastLbl"), this);
    m_lastPrice = named(QStringLiteral("LPLbl"), this);
    // Created even when there is no history, because showInfo sets its text before it checks for
    // the table.
    m_party = named(QStringLiteral("HisParty"), this);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_picture, 0, 0, 5, 1);
    grid->addWidget(new QLabel(QStringLiteral("Category:"), this), 0, 1);
    grid->addWidget(m_category, 0, 2);
    grid->addWidget(m_priceCaption, 1, 1);
    grid->addWidget(m_price, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Balance:"), this), 2, 1);
    grid->addWidget(m_balance, 2, 2);
    grid->addWidget(m_lastCaption, 3, 1);
    grid->addWidget(m_lastPrice, 3, 2);
    // The party label is in no layout at this point and would otherwise show at the panel's
    // corner, so it is hidden.
    if (m_columns.isEmpty()) {
        m_party->hide();
        return;
    }
    grid->addWidget(new QLabel(QStringLiteral("History:"), this), 4, 1);
    grid->addWidget(m_party, 4, 2);
    m_history = new QTableWidget(0, int(m_columns.size()), this);
    m_history->setObjectName(QStringLiteral("DetailGrid"));
    m_history->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Clicking or tabbing cannot move the keyboard focus into the table.
    m_history->setFocusPolicy(Qt::NoFocus);
    m_history->verticalHeader()->hide();
    QStringList heads;
    for (int c = 0; c < m_columns.size(); ++c) {
        heads << m_columns.at(c).head;
        m_history->setColumnWidth(c, Twips::toPixels(m_columns.at(c).widthTwips));
    }
    m_history->setHorizontalHeaderLabels(heads);
    // Wide enough for every history column and tall enough for the four newest sales.
    int width = 2 * m_history->frameWidth() + m_history->verticalScrollBar()->sizeHint().width();
    // Added to the frame and the scroll bar counted above, so the columns still fit side by side
    // when the vertical bar appears.
    for (int c = 0; c < m_columns.size(); ++c)
        width += m_history->columnWidth(c);
    // Room for the header and five rows, one more than the four lines: at 30 pixels a row that is
    // 150. Lines tied with the fourth can exceed this, and the table then scrolls.
    m_history->setMinimumSize(width, m_history->horizontalHeader()->sizeHint().height() +
                                         5 * m_history->verticalHeader()->defaultSectionSize() +
                                         2 * m_history->frameWidth());
    grid->addWidget(m_history, 5, 0, 1, 3);
}

void StockPanel::setCaptions(const QString& priceCaption, const QString& lastCaption)
{
    m_priceCaption->setText(priceCaption);
    m_lastCaption->setText(lastCaption);
}

void StockPanel::showInfo(const Info& info)
{
    m_pictureFile = ItemPicture(m_programDir).shownFile(info.itemCode);
    const QPixmap picture(m_pictureFile);
    // A file that is missing or cannot be read gives a null pixmap. The file name is emptied with
    // the label, so shownPicture names a file only while its picture is shown.
    if (picture.isNull()) {
        m_pictureFile.clear();
        m_picture->clear();
    } else {
        m_picture->setPixmap(picture);
    }
    m_category->setText(info.category);
    m_price->setText(Format::value(info.price, Format::Money));
    m_balance->setText(info.balanceText);
    m_lastPrice->setText(Format::value(info.lastPrice, Format::Money));
    m_party->setText(info.historyParty);
    if (!m_history)
        return;
    const Recordset& rows = info.history;
    // Shrinking the count drops the rows left from the item before; the cells that remain are
    // replaced below, and the table owns and deletes its items.
    m_history->setRowCount(rows.recordCount());
    for (int r = 0; r < rows.recordCount(); ++r) {
        for (int c = 0; c < m_columns.size(); ++c) {
            const HistoryColumn& column = m_columns.at(c);
            // Cells are looked up by field name, so the history's query must return every field
            // the columns name, in whatever order.
            auto* item = new QTableWidgetItem(Format::value(rows.value(r, column.field), column.format));
            item->setTextAlignment(column.alignment);
            m_history->setItem(r, c, item);
        }
    }
}

void StockPanel::showItem(const AppContext& ctx, const Recordset& items, int row, const QString& itemCode,
                          const std::function<void(Info&)>& more)
{
    if (itemCode.isEmpty()) {
        clear();
        return;
    }
    const auto text = [](const QVariant& v) { return v.isNull() ? QString() : v.toString(); };
    Info info;
    info.itemCode = itemCode;
    // The order decides what survives a failure: the category needs no query of its own and is set
    // first, then the balance, then the caller's part. If the balance query throws, `more` is not
    // called; if `more` throws, what it had already set stays. Errors other than DbError pass
    // through.
    try {
        info.category = text(items.value(row, QStringLiteral("ItemCategory")));
        info.balanceText = StockInfo::balanceText(StockInfo::stockBalance(*ctx.AppConn, ctx, itemCode),
                                                  text(items.value(row, QStringLiteral("Unit"))));
        if (more)
            more(info);
    } catch (const DbError&) {
        // The panel shows what it has.
    }
    // Outside the try, so the panel is redrawn after a failed query too and does not keep the
    // previous item's values.
    showInfo(info);
}

void StockPanel::clear()
{
    showInfo({});
}
