/*
 * Shows the financial years in a list beside two date pickers, and saves a new or changed year
 * through FinancialYearStore. The window is either browsing or editing: a date changed by the
 * user, or Add, disables the list and the Add button until a save succeeds. m_adding tells save
 * whether to insert or update, and m_selectedId names the year to update. m_showing marks date
 * changes made by the code, so that they do not start an edit. After a save the list is read again
 * from the database.
 */
#include "shell/FinancialYears.h"

#include "data/Database.h"
#include "data/FinancialYearStore.h"
#include "shell/AppContext.h"
#include "ui/DateBox.h"
#include "ui/Dialogs.h"
#include "ui/Msg.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Each list item carries its year's id and dates under these roles, so showing a year needs no
// further query.
constexpr int IdRole = Qt::UserRole;
constexpr int StartRole = Qt::UserRole + 1;
constexpr int EndRole = Qt::UserRole + 2;

QDateEdit* datePicker(QWidget* parent, const QString& name)
{
    auto* picker = new DateBox(parent);
    picker->setObjectName(name);
    // The C locale keeps the month names of the display format in English whatever the system
    // language.
    picker->setLocale(QLocale::c());
    picker->setDisplayFormat(QStringLiteral("dd-MMM-yyyy"));
    picker->setCalendarPopup(true);
    picker->setDateRange(FinancialYears::firstDay(), FinancialYears::lastDay());
    return picker;
}

QDate isoDate(const QVariant& v)
{
    // Only the first ten characters are parsed, so "2023-07-01 00:00:00" gives 1 July 2023. Text
    // that is no ISO date gives an invalid QDate.
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

} // namespace

QDate FinancialYears::firstDay()
{
    return {2000, 7, 1};
}

QDate FinancialYears::lastDay()
{
    return {2030, 6, 30};
}

FinancialYears::FinancialYears(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("FinancialYears"));
    setWindowTitle(QStringLiteral("Financial Years"));
    Dialogs::makeFixed(this);

    auto* heading = Dialogs::heading(QStringLiteral("Financial Years"), this);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("FYList"));
    m_start = datePicker(this, QStringLiteral("FYDate_0"));
    m_end = datePicker(this, QStringLiteral("FYDate_1"));
    m_abbreviation = new QLineEdit(this);
    m_abbreviation->setObjectName(QStringLiteral("FYAbbreviation"));
    m_abbreviation->setReadOnly(true);
    m_add = new QPushButton(QStringLiteral("Add"), this);
    m_add->setObjectName(QStringLiteral("AddBttn"));
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("SaveBttn"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelBttn"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Starting Date"), m_start);
    form->addRow(QStringLiteral("Ending Date"), m_end);
    form->addRow(QStringLiteral("Abbreviation"), m_abbreviation);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(m_list);
    body->addLayout(right);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_add);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(heading);
    outer->addLayout(body);
    outer->addLayout(buttons);

    connect(m_list, &QListWidget::currentRowChanged, this, &FinancialYears::showYear);
    connect(m_start, &QDateEdit::dateChanged, this, &FinancialYears::dateEdited);
    connect(m_end, &QDateEdit::dateChanged, this, &FinancialYears::dateEdited);
    connect(m_add, &QPushButton::clicked, this, &FinancialYears::add);
    connect(m_save, &QPushButton::clicked, this, &FinancialYears::save);
    // Nothing unsaved is ever written, so dropping it is closing.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);

    // 0 stands for no year, so the first row is selected. This comes last because it fills the
    // widgets created above.
    reload(0);
}

void FinancialYears::reload(int selectId)
{
    Recordset years;
    try {
        years = m_ctx.AppConn->query(QStringLiteral(
            "SELECT FYID, Abbreviation, FinancialYearStart, FinancialYearEnd FROM FinancialYear "
            "ORDER BY Abbreviation, FYID"));
    } catch (const DbError& e) {
        Msg::info(this, QStringLiteral("Financial Years"), e.text());
    }
    // Clearing and refilling the list would otherwise call showYear for passing selections. With
    // the signals blocked, it has to be called by hand once the final row is set.
    const QSignalBlocker block(m_list);
    m_list->clear();
    int selectRow = 0;
    for (int r = 0; r < years.recordCount(); ++r) {
        auto* item = new QListWidgetItem(years.value(r, QStringLiteral("Abbreviation")).toString(), m_list);
        const int id = years.value(r, QStringLiteral("FYID")).toInt();
        item->setData(IdRole, id);
        item->setData(StartRole, isoDate(years.value(r, QStringLiteral("FinancialYearStart"))));
        item->setData(EndRole, isoDate(years.value(r, QStringLiteral("FinancialYearEnd"))));
        if (id == selectId)
            selectRow = r;
    }
    // After a failed query the result is empty too, so the list is left empty and no year is
    // selected.
    m_list->setCurrentRow(years.isEmpty() ? -1 : selectRow);
    showYear(m_list->currentRow());
}

void FinancialYears::showYear(int row)
{
    // For row -1 item() returns null; the id then becomes 0, which save takes as nothing to
    // update, and the pickers keep their dates.
    const QListWidgetItem* item = m_list->item(row);
    m_selectedId = item ? item->data(IdRole).toInt() : 0;
    m_abbreviation->setText(item ? item->text() : QString());
    if (item)
        setDates(item->data(StartRole).toDate(), item->data(EndRole).toDate());
}

void FinancialYears::setDates(const QDate& start, const QDate& end)
{
    // setDate emits dateChanged before it returns, so dateEdited runs while this flag is set and
    // ignores the change. Without it, merely selecting a year would lock the list.
    m_showing = true;
    m_start->setDate(start);
    m_end->setDate(end);
    m_showing = false;
}

void FinancialYears::dateEdited()
{
    // A changed year cannot be left until it is saved or dropped.
    if (!m_showing)
        setBrowsing(false);
}

void FinancialYears::setBrowsing(bool browsing)
{
    // Save and Cancel are left alone, as they are the two ways out of an edit.
    m_list->setEnabled(browsing);
    m_add->setEnabled(browsing);
}

void FinancialYears::add()
{
    // Called directly because setDates below hides its changes from dateEdited.
    setBrowsing(false);
    m_adding = true;
    m_abbreviation->clear();
    const QDate today = QDate::currentDate();
    // Both pickers start on the same day, which save refuses, so the user has to choose a later
    // end date first.
    setDates(today, today);
}

void FinancialYears::save()
{
    const QDate start = m_start->date();
    const QDate end = m_end->date();
    // Equal dates are refused as well: the end must be at least one day after the start.
    if (end <= start) {
        Msg::info(this, QStringLiteral("Invalid Date"),
                  QString::fromLatin1(FinancialYearStore::EndNotAfterStartMessage));
        return;
    }
    if (!m_adding && m_selectedId == 0)
        return; // no year to save
    // An update keeps this id, while an insert replaces it with the new year's, so that reload can
    // select the year just saved.
    int savedId = m_selectedId;
    try {
        // The year and both of its transactions are written together or not at all.
        if (m_adding)
            savedId = FinancialYearStore::addYear(*m_ctx.AppConn, start, end, m_ctx.AppUser);
        else
            FinancialYearStore::updateYear(*m_ctx.AppConn, m_selectedId, start, end, m_ctx.AppUser);
    } catch (const DbError& e) {
        Msg::info(this, QStringLiteral("Financial Years"),
                  QStringLiteral("The year could not be saved: ") + e.text());
        // Leaves m_adding, the dates and the locked list as they are, so the user can correct the
        // dates and save again.
        return;
    }
    // Must be cleared on success, or the next save would add another year instead of updating the
    // selected one.
    m_adding = false;
    reload(savedId);
    setBrowsing(true);
}
