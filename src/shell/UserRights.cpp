/*
 * Edits the rights matrix in a grid that holds every operator's status column but shows just the
 * chosen operator's. UserRightsMatrix keeps the stored values and the unsaved flips; the grid is a
 * picture of them, redrawn whole by fillGrid() or one cell at a time by showCell(). Choosing
 * another operator only switches columns, so flips made for several operators wait together until
 * Save writes them or Cancel reads the table again.
 */
#include "shell/UserRights.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/Msg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
const QString Title = QStringLiteral("User Rights Settings");
const QString NotAllowed = QStringLiteral("Not Allowed");
constexpr int FirstStatusColumn = 2; // column op + 1 holds Operator op
} // namespace

UserRights::UserRights(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("UserRights"));
    setWindowTitle(Title);
    Dialogs::makeFixed(this);

    auto* heading = Dialogs::heading(Title, this);

    m_logins = new QComboBox(this);
    m_logins->setObjectName(QStringLiteral("LoginList"));
    m_uid = new QLineEdit(this);
    m_uid->setObjectName(QStringLiteral("UID"));
    m_uid->setReadOnly(true);
    m_uid->hide();

    m_grid = new QTableWidget(0, FirstStatusColumn + UserRightsMatrix::Operators, this);
    m_grid->setObjectName(QStringLiteral("RightsGrid"));
    QStringList captions{QStringLiteral("RightID"), QStringLiteral(" Right Type")};
    for (int op = 1; op <= UserRightsMatrix::Operators; ++op)
        captions << QStringLiteral("   Right Allowed Status");
    m_grid->setHorizontalHeaderLabels(captions);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->verticalHeader()->hide();
    m_grid->horizontalHeader()->setStretchLastSection(false);
    m_grid->setColumnWidth(0, 60);
    m_grid->setColumnWidth(1, 320);
    for (int c = FirstStatusColumn; c < m_grid->columnCount(); ++c) {
        m_grid->setColumnWidth(c, 150);
        // Hidden until operatorChosen() shows one; with no operators they all stay hidden.
        m_grid->setColumnHidden(c, true);
    }
    m_grid->setMinimumSize(560, 380);

    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("SaveBttn"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelBttn"));
    for (QPushButton* b : {m_save, m_cancel})
        b->setAutoDefault(false);

    auto* pick = new QHBoxLayout;
    pick->addWidget(new QLabel(QStringLiteral("Select User"), this));
    pick->addWidget(m_logins, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(heading);
    outer->addLayout(pick);
    outer->addWidget(
        new QLabel(QStringLiteral("Double-click on selected right type to change right status."), this));
    outer->addWidget(m_grid);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_logins, &QComboBox::currentIndexChanged, this, &UserRights::operatorChosen);
    connect(m_grid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { toggleRow(row); });
    connect(m_save, &QPushButton::clicked, this, &UserRights::saveClicked);
    connect(m_cancel, &QPushButton::clicked, this, &UserRights::reload);

    QList<UserRightsMatrix::Operator> operators;
    try {
        operators = UserRightsMatrix::operators(*m_ctx.AppConn);
        m_matrix.load(*m_ctx.AppConn);
    } catch (const DbError& e) {
        Msg::info(this, Title, e.text());
    }
    // Drawn even after a failed load, when the matrix has no rows.
    fillGrid();
    {
        // The first addItem() on an empty combo box makes that item current and would fire
        // operatorChosen(); blocked and set back to -1, the choice below is a real change that
        // fires it once.
        const QSignalBlocker block(m_logins);
        for (const auto& o : operators)
            m_logins->addItem(o.name, o.userId);
        m_logins->setCurrentIndex(-1);
    }
    // The first operator by name is chosen, and the change shows its column.
    if (!operators.isEmpty())
        m_uid->setText(QString::number(operators.first().userId));
    // With no operators findData() gives -1, so the index is unchanged and no column is shown.
    m_logins->setCurrentIndex(m_logins->findData(m_uid->text().toInt()));
}

int UserRights::chosenOperator() const
{
    if (m_logins->currentIndex() < 0)
        return 0;
    const int userId = m_logins->currentData().toInt();
    return UserRightsMatrix::operatorOf(userId) ? userId : 0;
}

void UserRights::reload()
{
    try {
        m_matrix.load(*m_ctx.AppConn);
    } catch (const DbError& e) {
        // A failed read throws before the matrix is replaced, so the old rows and the unsaved
        // flips are drawn again.
        Msg::info(this, Title, e.text());
    }
    fillGrid();
}

void UserRights::fillGrid()
{
    // Kept so that a save or cancel leaves the user on the same right, if that row still exists.
    const int current = m_grid->currentRow();
    m_grid->setRowCount(m_matrix.rowCount());
    for (int r = 0; r < m_matrix.rowCount(); ++r) {
        auto* id = new QTableWidgetItem(QString::number(m_matrix.rightId(r)));
        id->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_grid->setItem(r, 0, id);
        m_grid->setItem(r, 1, new QTableWidgetItem(m_matrix.rightType(r)));
        for (int op = 1; op <= UserRightsMatrix::Operators; ++op)
            showCell(r, op);
    }
    if (current >= 0 && current < m_grid->rowCount())
        m_grid->setCurrentCell(current, 1);
}

void UserRights::showCell(int row, int op)
{
    const std::optional<bool> denied = m_matrix.denied(row, op);
    // A status with no value looks the same as an allowed one, an empty cell; toggle() tells them
    // apart by refusing the first.
    m_grid->setItem(row, op + 1, new QTableWidgetItem(denied.value_or(false) ? NotAllowed : QString()));
}

void UserRights::operatorChosen()
{
    const int userId = chosenOperator();
    if (userId == 0)
        return; // no operator: the grid stays as it is
    // User 4 is operator 3, whose status is in column 4: two fixed columns come first and
    // operators count from 1.
    const int shown = UserRightsMatrix::operatorOf(userId) + 1;
    for (int c = FirstStatusColumn; c < m_grid->columnCount(); ++c)
        m_grid->setColumnHidden(c, c != shown);
}

void UserRights::toggleRow(int row)
{
    const int userId = chosenOperator();
    if (userId == 0 || row < 0)
        return;
    const int op = UserRightsMatrix::operatorOf(userId);
    // False means the cell has no status to flip, so nothing needs redrawing; a flip stays in
    // memory until saveClicked().
    if (m_matrix.toggle(row, op))
        showCell(row, op);
}

void UserRights::saveClicked()
{
    try {
        m_matrix.save(*m_ctx.AppConn);
    } catch (const DbError& e) {
        Msg::info(this, Title, QStringLiteral("The rights could not be saved: ") + e.text());
        // The matrix still holds the flips, so Save can be tried again.
        return;
    }
    // When there were flips to write, save() also read the table again, so the grid follows what
    // is now stored.
    fillGrid();
}
