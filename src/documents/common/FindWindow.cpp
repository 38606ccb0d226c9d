/*
 * Builds the Find dialog and runs it. Listings go through list(), which loads the model, remembers
 * the search in m_search and refreshes the bottom panel; find(), refresh() and sortBy() reach it
 * with different searches and orders. Selecting a row fills the hidden m_tranNo box, and
 * openCurrent() reads the number back from there, so the panel has to be current before a document
 * is opened. Opening writes LedgerRef and LOpen into the shared context, then calls the opener,
 * then closes the dialog.
 */
#include "documents/common/FindWindow.h"

#include "data/Database.h"
#include "documents/common/DocumentDates.h"
#include "documents/common/DocumentOpener.h"
#include "documents/common/FindListModel.h"
#include "print/Format.h"
#include "shell/AppContext.h"
#include "shell/Rights.h"
#include "ui/Dialogs.h"
#include "ui/Msg.h"
#include "ui/Twips.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

const QString CannotFind = QStringLiteral("Cannot Find");
const QString StampFormat = QStringLiteral("dd-MM-yyyy hh:mm:ss");

QLineEdit* panelBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setMaxLength(100);
    return box;
}

} // namespace

FindWindow::FindWindow(const FindConfig& config, AppContext& ctx, DocumentOpener& opener, QWidget* parent,
                       const QDate& today)
    : QDialog(parent), m_config(config), m_ctx(ctx), m_opener(opener)
{
    setObjectName(config.objectName);
    setWindowTitle(config.caption);
    Dialogs::makeFixed(this);

    m_fields = new QComboBox(this);
    m_fields->setObjectName(QStringLiteral("ColList"));
    for (const FindField& f : config.fields)
        m_fields->addItem(f.item);
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("ValueBox"));
    m_value->setMaxLength(250);
    m_date = DocumentDates::picker(this, QStringLiteral("TrDate"));
    m_date->setDate(DocumentDates::preset(ctx, today));
    m_find = new QPushButton(QStringLiteral("FInd"), this);
    m_find->setObjectName(QStringLiteral("FindBttn"));
    m_find->setDefault(true); // Enter in the value box finds
    m_refresh = new QPushButton(QStringLiteral("Refresh"), this);
    m_refresh->setObjectName(QStringLiteral("RefBttn"));
    // Push buttons in a dialog are auto-default in Qt; with that off, Refresh does not replace
    // Find as the default button while it has the focus.
    m_refresh->setAutoDefault(false);

    m_model = new FindListModel(config, this);
    m_grid = new QTableView(this);
    m_grid->setObjectName(QStringLiteral("TranGrid"));
    m_grid->setModel(m_model);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setSectionsClickable(true);
    m_grid->horizontalHeader()->setHighlightSections(false);
    // Two filters, because key presses arrive at the view itself and mouse events at its viewport.
    m_grid->installEventFilter(this);
    m_grid->viewport()->installEventFilter(this);
    int gridWidth = 0;
    for (const FindColumn& c : config.columns)
        gridWidth += Twips::toPixels(c.widthTwips);
    m_grid->setMinimumSize(gridWidth + 24, 300);

    m_tranNo = new QLineEdit(this);
    m_tranNo->setObjectName(QStringLiteral("TranNo"));
    m_tranNo->hide();
    m_addedBy = panelBox(this, QStringLiteral("AddedBy"));
    m_addedOn = panelBox(this, QStringLiteral("AddedOn"));
    m_editedBy = panelBox(this, QStringLiteral("EditedBy"));
    m_editedOn = panelBox(this, QStringLiteral("EditedOn"));

    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("Find"), this));
    search->addWidget(m_fields);
    search->addSpacing(12);
    search->addWidget(new QLabel(QStringLiteral("Value"), this));
    search->addWidget(m_value, 1);
    search->addWidget(m_date, 1);
    search->addWidget(m_find);
    search->addWidget(m_refresh);

    auto* panel = new QHBoxLayout;
    panel->addWidget(new QLabel(QStringLiteral("Added By User"), this));
    panel->addWidget(m_addedBy);
    panel->addWidget(new QLabel(QStringLiteral("On "), this));
    panel->addWidget(m_addedOn);
    panel->addSpacing(12);
    panel->addWidget(new QLabel(QStringLiteral("Edited By User"), this));
    panel->addWidget(m_editedBy);
    panel->addWidget(new QLabel(QStringLiteral("On "), this));
    panel->addWidget(m_editedOn);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Dialogs::heading(config.heading, this));
    layout->addLayout(search);
    layout->addWidget(m_grid, 1);
    layout->addWidget(new QLabel(QStringLiteral("Click on column header to sort by serial or date."), this));
    layout->addLayout(panel);

    connect(m_fields, &QComboBox::currentIndexChanged, this, &FindWindow::fieldChosen);
    connect(m_find, &QPushButton::clicked, this, &FindWindow::find);
    connect(m_refresh, &QPushButton::clicked, this, &FindWindow::refresh);
    connect(m_grid->horizontalHeader(), &QHeaderView::sectionClicked, this, &FindWindow::sortBy);
    // Has to come after setModel(), which gives the view a new selection model; a later setModel()
    // would leave this connection on the old one.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &FindWindow::currentRowChanged);
    // Told once the grid's scroll that asked for the page is over, not inside it.
    connect(
        m_model, &FindListModel::failed, this,
        [this](const QString& text) { Msg::info(this, CannotFind, text); }, Qt::QueuedConnection);

    // Comes after the widgets and connections, because list() touches the grid and the panel. If
    // the database is not open, the user gets a message and the dialog is still built.
    list(std::nullopt, FindQuery::Order::ByNumber);
    m_fields->setCurrentIndex(0);
    // Adding the first item already made index 0 current, so the line above emits no signal and
    // the right editor has to be shown by a direct call.
    fieldChosen(0);
}

// Accepting, rejecting and closing the dialog all end here, so the rows are released whichever way
// it goes away.
void FindWindow::done(int result)
{
    m_model->clear(); // lets go of the rows read
    QDialog::done(result);
}

void FindWindow::fieldChosen(int index)
{
    if (index < 0 || index >= m_config.fields.size())
        return;
    // Exactly one of the two editors shows. The hidden one keeps its content, and find() passes
    // both along.
    const bool byDate = m_config.fields[index].rule == FindRule::Date;
    m_date->setVisible(byDate);
    m_value->setVisible(!byDate);
}

void FindWindow::find()
{
    const int index = m_fields->currentIndex();
    if (index < 0 || index >= m_config.fields.size()) {
        refresh();
        return;
    }
    const QString message = FindQuery::refusal(m_config.fields[index], m_value->text());
    if (!message.isEmpty()) {
        Msg::info(this, CannotFind, message);
        m_value->setFocus();
        return;
    }
    // A new search goes back to number order, even if the list was sorted by date.
    list(FindQuery::Search{index, m_value->text(), m_date->date()}, FindQuery::Order::ByNumber);
}

void FindWindow::refresh()
{
    list(std::nullopt, FindQuery::Order::ByNumber);
}

// The sections are fixed by position: heading 0 sorts by document number, heading 1 by date, and
// the others do nothing. The search comes from m_search, not from the value box, so text typed
// since the last Find does not change which rows are listed.
void FindWindow::sortBy(int section)
{
    // The list fetches as it scrolls, so a sort asks the database for the same rows in the new order.
    if (section == 0)
        list(m_search, FindQuery::Order::ByNumber);
    else if (section == 1)
        list(m_search, FindQuery::Order::ByDate);
}

bool FindWindow::list(const std::optional<FindQuery::Search>& search, FindQuery::Order order)
{
    try {
        if (!m_ctx.AppConn)
            throw DbError(QStringLiteral("The database is not open."));
        m_model->load(*m_ctx.AppConn, FindQuery::build(m_config, m_ctx.FYID, search, order));
    } catch (const DbError& e) {
        Msg::info(this, CannotFind, e.text());
        return false;
    }
    // Stored only after a successful load; after a failed one, a later sort still works on the
    // search behind the list on screen.
    m_search = search;
    // A new query resets the widths: the set width, or wider where the heading or a shown
    // value would be cut.
    for (int c = 0; c < m_config.columns.size(); ++c) {
        // The contents are measured first, then the configured width acts as a minimum: with 80
        // pixels set, a need of 95 gives 95 and a need of 60 gives 80.
        m_grid->resizeColumnToContents(c);
        m_grid->setColumnWidth(
            c, std::max(Twips::toPixels(m_config.columns[c].widthTwips), m_grid->columnWidth(c)));
    }
    if (m_model->rowCount() > 0)
        m_grid->setCurrentIndex(m_model->index(0, 0));
    // Called directly because an empty result selects no row and so sends no signal; the panel and
    // m_tranNo would otherwise keep the values of the former list.
    currentRowChanged();
    return true;
}

void FindWindow::currentRowChanged()
{
    const QModelIndex current = m_grid->currentIndex();
    const int row = current.isValid() ? current.row() : -1;
    auto extra = [&](FindQuery::Extra which) { return row < 0 ? QVariant() : m_model->extra(row, which); };
    m_tranNo->setText(Format::value(extra(FindQuery::TranNo)));
    m_addedBy->setText(Format::value(extra(FindQuery::AddedBy)));
    m_addedOn->setText(Format::value(extra(FindQuery::TimeAdded), StampFormat));
    m_editedBy->setText(Format::value(extra(FindQuery::EditedBy)));
    m_editedOn->setText(Format::value(extra(FindQuery::TimeEdited), StampFormat));
}

void FindWindow::openCurrent()
{
    if (m_tranNo->text().isEmpty())
        return;
    // The right is checked on opening, not on listing: a user who is refused here keeps the dialog
    // and its list.
    if (!Rights::check(m_ctx, m_config.right, this))
        return;
    // EditingRecord() takes no arguments, so the number and the flag must be in the context before
    // it is called.
    m_ctx.LedgerRef = m_tranNo->text().toLongLong();
    m_ctx.LOpen = true;
    m_model->clear(); // no statement of ours stays open while the target loads
    m_opener.EditingRecord();
    accept();
}

bool FindWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true keeps Enter from travelling on to the dialog, where it would press the
        // default Find button instead of opening the row.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openCurrent();
            return true;
        }
    }
    // The first click of the pair has already made the row under the mouse current, so no position
    // is passed on.
    if (watched == m_grid->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        openCurrent();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
