/*
 * Shows the staff list beside a form for one employee and passes edits to EmployeeBook. A user's
 * first change locks the list, Add and Delete, so the pending edit must end in Save or Cancel
 * before another employee can be chosen. While the form is filled by code, m_showing keeps the
 * control signals from counting as edits. List rows and m_rows share the same order, so a list row
 * is also the index of its employee, held in m_current, with -1 for none.
 */
#include "masters/accounts/Employees.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "ui/DateBox.h"
#include "ui/Dialogs.h"
#include "ui/MatchCombo.h"
#include "ui/Msg.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString CannotSave = QStringLiteral("Cannot Save");
const QString CannotDelete = QStringLiteral("Cannot Delete");

// Builds a date box that starts at today and shows day, month, year; the display format has no
// bearing on the ISO text that is stored.
QDateEdit* dateBox(QWidget* parent, const QString& name)
{
    auto* box = new DateBox(parent);
    box->setObjectName(name);
    box->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    box->setCalendarPopup(true);
    box->setDate(QDate::currentDate());
    return box;
}

} // namespace

Employees::Employees(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Employees"));
    setWindowTitle(QStringLiteral("Employees"));

    auto* heading = Dialogs::heading(QStringLiteral("EMPLOYEES"), this);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("EmpList"));
    m_list->setMinimumWidth(200);

    m_empId = new QLineEdit(this);
    m_empId->setObjectName(QStringLiteral("EmpID"));
    m_empId->setReadOnly(true);
    m_empId->hide();

    // Slot 8 stays null so that an index in m_txt equals the number in the box's object name:
    // m_txt[9] is EmpTxt9. Loops over m_txt must test for null. The department has its own combo
    // instead.
    for (int i = 0; i <= 10; ++i) {
        if (i == 8) {
            m_txt.append(nullptr);
            continue;
        }
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("EmpTxt%1").arg(i));
        box->setMaxLength(200);
        box->installEventFilter(this);
        // textEdited fires for typing but not for setText(), so filling the form does not mark it
        // changed.
        connect(box, &QLineEdit::textEdited, this, &Employees::userChanged);
        m_txt.append(box);
    }
    m_txt[0]->setAlignment(Qt::AlignCenter);

    m_dob = dateBox(this, QStringLiteral("DoB"));
    m_joined = dateBox(this, QStringLiteral("JDt"));
    m_left = dateBox(this, QStringLiteral("LDt"));
    // dateChanged also fires when code sets a date, hence the m_showing test.
    for (QDateEdit* d : {m_dob, m_joined, m_left})
        connect(d, &QDateEdit::dateChanged, this, [this] {
            if (!m_showing)
                userChanged();
        });

    // Chosen from the list or typed anew: the text is what is stored.
    m_dept = new MatchCombo(this);
    m_dept->setObjectName(QStringLiteral("EmpDeptt"));
    // A department typed for one employee is offered for the next.
    connect(m_dept, &MatchCombo::entered, this, &Employees::readDepartments);

    m_status = new QCheckBox(QStringLiteral("Job Left"), this);
    m_status->setObjectName(QStringLiteral("StatusOpt"));
    // Shown or clicked, the leaving date follows the box; only a click is a change.
    connect(m_status, &QCheckBox::toggled, m_left, &QWidget::setEnabled);
    connect(m_status, &QCheckBox::clicked, this, &Employees::userChanged);

    auto button = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // Without this, Enter pressed in a text box would click one of the dialog's buttons.
        b->setAutoDefault(false);
        return b;
    };
    m_addBttn = button(QStringLiteral("AddBttn"), QStringLiteral("Add"));
    m_saveBttn = button(QStringLiteral("SaveBttn"), QStringLiteral("Save"));
    m_cancelBttn = button(QStringLiteral("CancelBttn"), QStringLiteral("Cancel"));
    m_delBttn = button(QStringLiteral("DelBttn"), QStringLiteral("Delete"));
    connect(m_addBttn, &QPushButton::clicked, this, &Employees::add);
    connect(m_saveBttn, &QPushButton::clicked, this, &Employees::save);
    connect(m_cancelBttn, &QPushButton::clicked, this, &Employees::cancel);
    connect(m_delBttn, &QPushButton::clicked, this, &Employees::remove);

    auto* form = new QGridLayout;
    int row = 0;
    auto line = [&](const QString& label, QWidget* w) {
        form->addWidget(new QLabel(label, this), row, 0);
        form->addWidget(w, row, 1);
        ++row;
    };
    line(QStringLiteral("Name"), m_txt[0]);
    line(QStringLiteral("Father Name"), m_txt[1]);
    line(QStringLiteral("Address"), m_txt[2]);
    line(QStringLiteral("Telephone"), m_txt[3]);
    line(QStringLiteral("E-Mail"), m_txt[4]);
    line(QStringLiteral("N.I.C. No."), m_txt[5]);
    line(QStringLiteral("Date of Birth"), m_dob);
    line(QStringLiteral("Joining Date"), m_joined);
    line(QStringLiteral("Salary"), m_txt[6]);
    line(QStringLiteral("Designation"), m_txt[7]);
    line(QStringLiteral("Department"), m_dept);
    line(QStringLiteral("Remarks"), m_txt[9]);
    line(QStringLiteral("Reference"), m_txt[10]);
    form->addWidget(m_status, row, 1);
    ++row;
    line(QStringLiteral("Leaving Date"), m_left);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {m_addBttn, m_saveBttn, m_cancelBttn, m_delBttn})
        buttons->addWidget(b);

    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addLayout(buttons);
    right->addStretch();
    auto* body = new QHBoxLayout;
    body->addWidget(m_list);
    body->addLayout(right, 1);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(heading);
    outer->addLayout(body);

    // Row -1 means that no row is current and leaves the form alone; the code that clears the
    // selection decides what to show.
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int r) {
        if (r >= 0)
            showRow(r);
    });

    // Comes last because it fills and enables controls that must all exist by now.
    readList();
    readDepartments();
}

// Reads the employees again and returns the form to its resting state: no add pending, first
// employee shown, controls unlocked. If the read fails, the message is followed by an empty list
// and a blank form.
void Employees::readList()
{
    try {
        m_rows = EmployeeBook::readAll(*m_ctx.AppConn);
    } catch (const DbError& e) {
        m_rows.clear();
        Msg::info(this, QStringLiteral("Employees"), e.text());
    }
    m_adding = false;
    {
        // Clearing and refilling would otherwise emit currentRowChanged midway. The row is shown
        // once, explicitly, after the block.
        const QSignalBlocker block(m_list);
        m_list->clear();
        for (const auto& e : m_rows)
            m_list->addItem(e.name);
        m_list->setCurrentRow(m_rows.isEmpty() ? -1 : 0);
    }
    if (m_rows.isEmpty()) {
        m_current = -1;
        showBlank();
    } else {
        showRow(0);
    }
    lock(false);
}

// Refills the department choices from the stored rows, so a department typed but not yet saved is
// not among them.
void Employees::readDepartments()
{
    QStringList departments;
    try {
        departments = EmployeeBook::departments(*m_ctx.AppConn);
    } catch (const DbError&) {
        return; // the list stays as it was; typing a department still works
    }
    QList<QPair<QVariant, QString>> rows;
    for (const QString& d : departments)
        rows.append({d, d});
    m_dept->setRows(rows);
}

// Copies one employee into the controls and makes it the current one. A row outside the list is
// ignored and leaves m_current as it was.
void Employees::showRow(int row)
{
    if (row < 0 || row >= m_rows.size())
        return;
    m_current = row;
    const EmployeeBook::Employee& e = m_rows[row];
    // Stays set until the last control is filled; otherwise the setDate() calls below would lock
    // the form as if the user had edited it.
    m_showing = true;
    m_empId->setText(e.empId.toString());
    // The empty text at position 8 matches the null slot in m_txt; without it remarks and
    // reference would each land one box too early.
    const QStringList texts = {e.name,   e.fatherName,  e.address, e.telephone, e.email,    e.nicNo,
                               e.salary, e.designation, QString(), e.remarks,   e.reference};
    for (int i = 0; i < m_txt.size(); ++i)
        if (m_txt[i])
            m_txt[i]->setText(texts[i]);
    const QDate today = QDate::currentDate();
    m_dob->setDate(e.dateOfBirth.isValid() ? e.dateOfBirth : today);
    m_joined->setDate(e.dateJoin.isValid() ? e.dateJoin : today);
    m_left->setDate(e.dateLeft.isValid() ? e.dateLeft : today);
    m_dept->showText(e.department);
    m_status->setChecked(e.jobLeft);
    // toggled is not emitted when the check state stays the same, so the leaving date is enabled
    // or disabled here as well.
    m_left->setEnabled(e.jobLeft);
    m_showing = false;
}

// Empties the form under the same m_showing guard as showRow(). It does not touch m_current or
// m_adding; callers set those.
void Employees::showBlank()
{
    m_showing = true;
    m_empId->clear();
    for (QLineEdit* box : m_txt)
        if (box)
            box->clear();
    const QDate today = QDate::currentDate();
    m_dob->setDate(today);
    m_joined->setDate(today);
    m_left->setDate(today);
    m_dept->showText(QString());
    m_status->setChecked(false);
    m_left->setEnabled(false);
    m_showing = false;
}

EmployeeBook::Employee Employees::fromControls() const
{
    EmployeeBook::Employee e;
    // The id is taken from the current row only when an existing employee is being edited. During
    // an add, or with no row current, it stays null, which makes EmployeeBook::save() insert.
    if (!m_adding && m_current >= 0)
        e.empId = m_rows[m_current].empId;
    e.name = m_txt[0]->text();
    e.fatherName = m_txt[1]->text();
    e.address = m_txt[2]->text();
    e.telephone = m_txt[3]->text();
    e.email = m_txt[4]->text();
    e.nicNo = m_txt[5]->text();
    e.salary = m_txt[6]->text();
    e.designation = m_txt[7]->text();
    e.remarks = m_txt[9]->text();
    e.reference = m_txt[10]->text();
    e.department = m_dept->currentText();
    e.dateOfBirth = m_dob->date();
    e.dateJoin = m_joined->date();
    e.dateLeft = m_left->date();
    e.jobLeft = m_status->isChecked();
    return e;
}

// Save and Cancel are left enabled, being the ways out of the locked state. The lock is lifted by
// a successful save or by readList().
void Employees::lock(bool locked)
{
    m_list->setEnabled(!locked);
    m_addBttn->setEnabled(!locked);
    m_delBttn->setEnabled(!locked);
}

void Employees::userChanged()
{
    if (!m_showing)
        lock(true);
}

// Opens a blank form for a new employee. Nothing is written, and no row joins the list, until
// Save.
void Employees::add()
{
    // The button's state doubles as the lock test, so a call made while a change is pending does
    // nothing.
    if (!m_addBttn->isEnabled())
        return;
    lock(true);
    m_adding = true;
    m_current = -1;
    {
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(-1);
    }
    showBlank();
    m_txt[0]->setFocus();
}

// Writes the form and then updates m_rows and the list in place. A refusal or database error
// returns early, leaving the typed values, the lock and m_adding as they were, so the user can
// correct and try again.
void Employees::save()
{
    EmployeeBook::Employee e = fromControls();
    if (const QString refusal = EmployeeBook::saveRefusal(e); !refusal.isEmpty()) {
        Msg::info(this, CannotSave, refusal);
        return;
    }
    try {
        // The returned id goes into the copy kept in m_rows, so a later save of a new employee
        // updates that row instead of inserting another.
        e.empId = EmployeeBook::save(*m_ctx.AppConn, e);
    } catch (const DbError& err) {
        Msg::info(this, CannotSave, QStringLiteral("The employee could not be saved: ") + err.text());
        return;
    }
    // A new row stays at the end of the list until the list is read again.
    const bool isNew = m_adding || m_current < 0;
    // Saving into an empty list without pressing Add is new too: m_adding is false, but m_current
    // is -1. The vector and the list widget grow together to keep their indexes equal.
    if (isNew) {
        m_rows.append(e);
        m_current = int(m_rows.size()) - 1;
        m_list->addItem(e.name);
    } else {
        m_rows[m_current] = e;
        m_list->item(m_current)->setText(e.name);
    }
    m_adding = false;
    {
        const QSignalBlocker block(m_list);
        m_list->setCurrentRow(m_current);
    }
    // Called directly because the selection signal is blocked, and for an edited employee the row
    // would not have changed anyway.
    showRow(m_current);
    lock(false);
}

void Employees::cancel()
{
    // Reading again drops the edits and any pending add. The first employee is then shown, not the
    // one that was being edited.
    readList();
}

// Deletes the current employee after the guards and a confirmation. A pending change or an unsaved
// new employee stops it at once.
void Employees::remove()
{
    if (!m_delBttn->isEnabled() || m_current < 0 || m_adding)
        return;
    const EmployeeBook::Employee& e = m_rows[m_current];
    const qint64 id = e.empId.toLongLong();
    try {
        // The guards run before the question, so the user is asked to confirm only a deletion that
        // they allow.
        if (const QString refusal = EmployeeBook::deleteRefusal(*m_ctx.AppConn, id); !refusal.isEmpty()) {
            Msg::info(this, CannotDelete, refusal);
            if (refusal == EmployeeBook::LastEmployee)
                m_txt[0]->setFocus();
            return;
        }
        if (!Msg::yesNo(this, QStringLiteral("Delete Confirmation"), EmployeeBook::DeleteQuestion))
            return;
        EmployeeBook::remove(*m_ctx.AppConn, id);
    } catch (const DbError& err) {
        Msg::info(this, CannotDelete, QStringLiteral("The employee could not be deleted: ") + err.text());
        return;
    }
    // Reached only after a successful delete; it also renews the row indexes.
    readList();
}

void Employees::keyPressEvent(QKeyEvent* e)
{
    // Esc cancels the pending change; it does not close the window.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        // Clicking the button runs the same path as the mouse, through cancel().
        m_cancelBttn->click();
        return;
    }
    QDialog::keyPressEvent(e);
}

bool Employees::eventFilter(QObject* watched, QEvent* event)
{
    // Selects the whole text when a box gains focus, so typing replaces it. The zero timer waits
    // until the current event is handled, since a mouse press that gave the focus would place the
    // cursor and undo the selection. Passing the box as context drops the call if the box is
    // destroyed first.
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    }
    return QDialog::eventFilter(watched, event);
}
