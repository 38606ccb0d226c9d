/*
 * Runs the list-and-boxes window for both kinds of table, with InvLocationsTable doing the reading
 * and writing. reload() reads the rows, fills the list and calls showRow(), which copies one row
 * into the boxes. Typing or Add turns editing on, and a successful save or a cancel turns it off
 * by going through reload() again. Three members carry the state: m_current is the row shown,
 * m_editing locks the list and Add, and m_adding marks a row that is not stored yet. List
 * positions equal row numbers in m_rows, so the two have to be filled together.
 */
#include "masters/inventory/InvLocationsDialog.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/Msg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

InvLocationsDialog::InvLocationsDialog(AppContext& ctx, InvLocationsTable::Kind kind, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_table(kind)
{
    const bool brands = kind == InvLocationsTable::Kind::Brands;
    setObjectName(brands ? QStringLiteral("InvBrands") : QStringLiteral("InvLocations"));
    setWindowTitle(brands ? QStringLiteral("Inventory Brands") : QStringLiteral("Inventory Locations"));
    Dialogs::makeFixed(this);

    auto* heading = Dialogs::heading(
        brands ? QStringLiteral("Inventory Brands") : QStringLiteral("INVENTORY LOCATIONS"), this);
    heading->setObjectName(QStringLiteral("HeadingLbl"));
    heading->setAlignment(Qt::AlignCenter);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("LocList"));
    m_list->setMinimumWidth(220);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("LocName"));
    m_name->setMaxLength(InvLocationsTable::MaxText);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setMinimumWidth(260);
    // eventFilter() selects the whole text when the box gets the focus.
    m_name->installEventFilter(this);
    m_id = new QLineEdit(this);
    m_id->setObjectName(QStringLiteral("LID"));
    // Hidden, but not only for show: save() reads a new location's id back from this box.
    m_id->setReadOnly(true);
    m_id->hide();

    auto* form = new QFormLayout;
    form->addRow(brands ? QStringLiteral("Brand Name") : QStringLiteral("Location"), m_name);
    // m_desc stays null for a table without descriptions, so each later use of it tests for that.
    if (m_table.hasDescription()) {
        m_desc = new QLineEdit(this);
        m_desc->setObjectName(QStringLiteral("LocDesc"));
        m_desc->setMaxLength(InvLocationsTable::MaxText);
        m_desc->installEventFilter(this);
        form->addRow(QStringLiteral("Description"), m_desc);
    }

    m_add = new QPushButton(QStringLiteral("Add"), this);
    m_add->setObjectName(QStringLiteral("AddBttn"));
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("SaveBttn"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelBttn"));
    // Otherwise QDialog would let Enter in a text box press one of these buttons.
    for (QPushButton* b : {m_add, m_save, m_cancel})
        b->setAutoDefault(false);

    m_buttons = new QHBoxLayout;
    // The stretch pushes the buttons to the right and takes position 0, which a derived window has
    // to count when it inserts its own button.
    m_buttons->addStretch();
    m_buttons->addWidget(m_add);
    m_buttons->addWidget(m_save);
    m_buttons->addWidget(m_cancel);

    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addStretch();
    right->addLayout(m_buttons);
    auto* body = new QHBoxLayout;
    body->addWidget(m_list);
    body->addLayout(right, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(heading);
    outer->addLayout(body);
    outer->addWidget(m_id);
    resize(620, 320);

    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (item && !m_editing)
            showRow(m_list->row(item));
    });
    // Only what the user types starts editing; showing another row does not.
    connect(m_name, &QLineEdit::textEdited, this, [this] { setEditing(true); });
    if (m_desc)
        connect(m_desc, &QLineEdit::textEdited, this, [this] { setEditing(true); });
    connect(m_add, &QPushButton::clicked, this, &InvLocationsDialog::add);
    connect(m_save, &QPushButton::clicked, this, &InvLocationsDialog::save);
    connect(m_cancel, &QPushButton::clicked, this, &InvLocationsDialog::cancel);
    // Closing saves nothing: whatever was typed and not saved is simply not written.

    reload();
}

// m_adding is tested as well as the row, so a new row gives null even before it has a place in
// m_rows.
QVariant InvLocationsDialog::currentId() const
{
    if (m_adding || m_current < 0 || m_current >= m_rows.recordCount())
        return {};
    return m_rows.value(m_current, m_table.idColumn());
}

// Goes to the row with the given id, or to the first row when the id is null or no longer found;
// an empty table gives -1 and empty boxes.
void InvLocationsDialog::reload(const QVariant& currentId)
{
    try {
        m_rows = m_table.load(*m_ctx.AppConn);
    } catch (const DbError& e) {
        // The old rows are dropped after a failed read, so the list and the boxes come up empty
        // instead of showing data that may be out of date.
        m_rows = Recordset();
        Msg::info(this, windowTitle(), e.text());
    }
    m_list->clear();
    for (int r = 0; r < m_rows.recordCount(); ++r) {
        auto* item = new QListWidgetItem(m_rows.value(r, m_table.nameColumn()).toString(), m_list);
        item->setData(Qt::UserRole, m_rows.value(r, m_table.idColumn()));
    }
    // Cleared before showRow(), which uses m_adding to decide whether the boxes of an empty table
    // can be typed into.
    m_adding = false;
    setEditing(false);
    int row = m_rows.isEmpty() ? -1 : 0;
    if (!currentId.isNull()) {
        const int found = m_rows.indexOf(m_table.idColumn(), currentId);
        if (found >= 0)
            row = found;
    }
    showRow(row);
}

// Accepts a row outside the list, such as -1, as no row: the boxes are emptied, the list selection
// is removed and the boxes become read-only unless a row is being added.
void InvLocationsDialog::showRow(int row)
{
    m_current = row;
    const bool has = row >= 0 && row < m_rows.recordCount();
    m_name->setText(has ? m_rows.value(row, m_table.nameColumn()).toString() : QString());
    if (m_desc)
        m_desc->setText(has ? m_rows.value(row, QStringLiteral("Description")).toString() : QString());
    m_id->setText(has ? m_rows.value(row, m_table.idColumn()).toString() : QString());
    m_list->setCurrentRow(has ? row : -1);
    // Nothing to type into until there is a row or Add makes one.
    m_name->setReadOnly(!has && !m_adding);
    if (m_desc)
        m_desc->setReadOnly(!has && !m_adding);
}

void InvLocationsDialog::setEditing(bool on)
{
    m_editing = on;
    m_list->setEnabled(!on);
    m_add->setEnabled(!on);
}

void InvLocationsDialog::add()
{
    // A second add would clear what has been typed but not saved.
    if (m_editing)
        return;
    QVariant newId;
    // The id is fetched before any state changes, so when the query fails the window stays as it
    // was, with the current row still shown.
    if (m_table.kind() == InvLocationsTable::Kind::Locations) {
        try {
            newId = InvLocationsTable::nextLocationId(*m_ctx.AppConn);
        } catch (const DbError& e) {
            Msg::info(this, QStringLiteral("Cannot Add"), e.text());
            return;
        }
    }
    // m_adding and m_editing are set together here, while typing in an existing row sets only
    // m_editing; save() tells an insert from an update by m_adding.
    m_adding = true;
    setEditing(true);
    m_current = -1;
    m_list->setCurrentRow(-1);
    m_name->setReadOnly(false);
    m_name->clear();
    if (m_desc) {
        m_desc->setReadOnly(false);
        m_desc->clear();
    }
    // A new location shows its id at once; a new brand's comes from the database on save.
    m_id->setText(newId.isNull() ? QString() : newId.toString());
    m_name->setFocus();
}

void InvLocationsDialog::save()
{
    if (!m_adding && m_current < 0)
        return; // nothing to save
    // Blanks alone count as no name, but trimming serves only this test: the text is handed to the
    // table as typed.
    if (m_name->text().trimmed().isEmpty()) {
        Msg::info(this, QStringLiteral("Cannot Save"),
                  m_table.kind() == InvLocationsTable::Kind::Brands
                      ? QStringLiteral("Give brand name to save.")
                      : QStringLiteral("Give location name to save."));
        m_name->setFocus();
        return;
    }
    qint64 id = 0;
    try {
        // While adding, the id comes from the hidden box: "5" for a new location gives 5, and the
        // empty box of a new brand gives 0. Otherwise it is the id of the current row.
        id = m_table.save(*m_ctx.AppConn, m_adding,
                          m_adding ? QVariant(m_id->text().toLongLong()) : currentId(), m_name->text(),
                          m_desc ? m_desc->text() : QString());
    } catch (const DbError& e) {
        // Returning without reload() keeps the typed text and the editing state, so the user can
        // correct it and save again.
        Msg::info(this, QStringLiteral("Cannot Save"), e.text());
        return;
    }
    // The id returned by the save makes the saved row current, wherever it now stands in the list;
    // for a new brand this is the first time its id is known here.
    reload(id);
}

// Reading the table again without an id discards what was typed and goes to the first row, not
// back to the one that was being edited.
void InvLocationsDialog::cancel()
{
    reload();
}

void InvLocationsDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        m_cancel->click(); // Esc is Cancel here, not close
        return;
    }
    // Other keys, and Esc with a modifier, keep the usual dialog handling.
    QDialog::keyPressEvent(event);
}

bool InvLocationsDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Where there is no description box, m_desc is null and matches no watched object. The event
    // is only observed: it goes on to the base class, so the box still takes the focus normally.
    if (event->type() == QEvent::FocusIn && (watched == m_name || watched == m_desc)) {
        auto* box = static_cast<QLineEdit*>(watched);
        // After the focus change so a mouse click does not undo the selection.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}
