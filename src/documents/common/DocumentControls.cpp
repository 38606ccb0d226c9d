/*
 * Builds the boxes that document windows share and moves values between them and the posting
 * header. header() adds a form and the refill on entry to what headerBoxes() creates; afterwards
 * Header::clear(), show() and value() work on those same boxes. cashAccount() does the like for
 * the account and cheque. The widgets belong to the parent passed in, while the two forms have no
 * parent until the window places them in its layout.
 */
#include "documents/common/DocumentControls.h"

#include "data/Database.h"
#include "documents/common/DocNoEdit.h"
#include "documents/common/DocumentDates.h"
#include "documents/common/PartyBalance.h"
#include "documents/common/SelectAllOnFocus.h"
#include "shell/AppContext.h"
#include "shell/Rights.h"
#include "shell/WindowHost.h"
#include "ui/MatchCombo.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace DocumentControls {

namespace {

constexpr int CashBalanceRight = 242;

void colour(QCheckBox* box, bool ticked)
{
    QPalette p = box->palette();
    const QColor c = ticked ? QColor(Qt::red) : QColor(64, 64, 64);
    // Which of the two roles paints the caption depends on the widget style, so both are set.
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    box->setPalette(p);
}

} // namespace

QLineEdit* textBox(QWidget* parent, const QString& objectName, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setMaxLength(maxLength);
    return box;
}

QPlainTextEdit* memoBox(QWidget* parent, const QString& objectName, int maxLength)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(objectName);
    box->setTabChangesFocus(true);
    box->setMaximumHeight(48);
    // QPlainTextEdit has no length limit of its own, so the text is cut after each change. The cut
    // falls at the end, not at the typed character: with a limit of 5, typing X after "ab" in
    // "abcde" leaves "abXcd".
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
        const QString text = box->toPlainText();
        if (text.size() > maxLength) {
            // Without the blocker setPlainText() would emit textChanged and run this handler again
            // from within itself.
            const QSignalBlocker quiet(box);
            box->setPlainText(text.left(maxLength));
            // setPlainText() puts the cursor back at the start; typing would go on there.
            box->moveCursor(QTextCursor::End);
        }
    });
    return box;
}

QLineEdit* figureBox(QWidget* parent, const QString& objectName)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight);
    return box;
}

QLabel* amountInWords(QWidget* parent, QBoxLayout* row)
{
    auto* words = new QLabel(parent);
    words->setObjectName(QStringLiteral("AmtWords"));
    words->setWordWrap(true);
    auto* block = new QVBoxLayout;
    block->addWidget(new QLabel(QStringLiteral("Amount in Words:"), parent));
    block->addWidget(words);
    // Takes up the spare height, so the words stay right under their caption in a tall row.
    block->addStretch(1);
    row->addLayout(block, 1);
    return words;
}

// Call this once the form is part of the window's layout: a form without a parent is not found by
// the search, and then only the control itself is hidden, its caption staying.
void hideRow(QWidget* field)
{
    field->hide();
    // The form may be installed on an ancestor further up than the direct parent, so each one is
    // searched with all its nested layouts.
    for (QWidget* w = field->parentWidget(); w; w = w->parentWidget())
        for (QFormLayout* form : w->findChildren<QFormLayout*>())
            for (int row = 0; row < form->rowCount(); ++row) {
                // The field is either the control itself or a layout holding it directly, as the
                // account row holds code and name; a control nested deeper is not matched.
                QLayoutItem* item = form->itemAt(row, QFormLayout::FieldRole);
                if (item &&
                    (item->widget() == field || (item->layout() && item->layout()->indexOf(field) >= 0)))
                    form->setRowVisible(row, false);
            }
}

QCheckBox* cancelOption(QWidget* parent)
{
    auto* box = new QCheckBox(QStringLiteral("Cancel "), parent);
    box->setObjectName(QStringLiteral("CancelOption"));
    QObject::connect(box, &QCheckBox::toggled, box, [box](bool ticked) { colour(box, ticked); });
    // A new box emits no toggled signal, so the unticked colour is set by hand; later changes,
    // setChecked() included, come through the signal.
    colour(box, false);
    return box;
}

Header headerBoxes(QWidget* parent, const Database& db)
{
    Header h;
    h.docNo = new DocNoEdit(parent);
    h.docNo->setObjectName(QStringLiteral("DocNo"));
    h.date = DocumentDates::picker(parent, QStringLiteral("TrDate"));
    h.employees = new MatchCombo(parent);
    h.employees->setObjectName(QStringLiteral("EmpList"));
    fillEmployees(h.employees, db);
    h.desc = textBox(parent, QStringLiteral("Desc"), 250);
    h.cancelled = cancelOption(parent);
    SelectAllOnFocus::install({h.docNo, h.desc});
    return h;
}

void refillOnEntry(MatchCombo* list, AppContext& ctx)
{
    // The list is the connection's context, so the handler goes with it. ctx is held by reference
    // and must outlive the list; AppConn is looked up at each entry, so a replaced connection is
    // picked up.
    QObject::connect(list, &MatchCombo::entered, list, [list, &ctx] { fillEmployees(list, *ctx.AppConn); });
}

Header header(QWidget* parent, AppContext& ctx)
{
    Header h = headerBoxes(parent, *ctx.AppConn);
    refillOnEntry(h.employees, ctx);
    h.form = new QFormLayout;
    h.form->addRow(QStringLiteral("Serial No"), h.docNo);
    h.form->addRow(QStringLiteral("Date"), h.date);
    h.form->addRow(QStringLiteral("Employee Reference"), h.employees);
    h.form->addRow(QStringLiteral("Remarks"), h.desc);
    h.form->addRow(QString(), h.cancelled);
    return h;
}

void Header::clear(qint64 nextDocNo) const
{
    docNo->setText(QString::number(nextDocNo));
    date->setDate(QDate::currentDate());
    employees->setCurrentId(QVariant());
    desc->clear();
    cancelled->setChecked(false);
}

void Header::show(const PostingValues::Header& h) const
{
    docNo->setText(h.docNo);
    date->setDate(h.date);
    // An id of 0 and no id both mean no employee, matching the 0 that employee() returns for an
    // empty box.
    employees->setCurrentId(h.empId && *h.empId != 0 ? QVariant(*h.empId) : QVariant());
    desc->setText(h.desc);
    cancelled->setChecked(h.cancelled);
}

PostingValues::Header Header::value() const
{
    // The values are matched to the fields of PostingValues::Header by position, so a change in
    // their order must be followed here. An employee text that names nobody passes on as nullopt.
    return {docNo->text(), date->date(), employee(employees), desc->text(), cancelled->isChecked()};
}

CashAccount cashAccount(QWidget* parent, const AppContext& ctx, bool payment)
{
    CashAccount a;
    a.code = textBox(parent, QStringLiteral("BankCode"), 8);
    a.name = figureBox(parent, QStringLiteral("BankAcc"));
    // figureBox() aligns right for figures; this one holds a name.
    a.name->setAlignment(Qt::AlignLeft);
    a.balance = figureBox(parent, QStringLiteral("CBBalance"));
    a.chqNo = textBox(parent, QStringLiteral("ChqNo"), 20);
    a.chqDt = textBox(parent, QStringLiteral("ChqDt"), 20);
    a.form = new QFormLayout;
    auto* accountRow = new QHBoxLayout;
    accountRow->addWidget(a.code);
    accountRow->addWidget(a.name, 1);
    auto* accountLbl =
        new QLabel(payment ? QStringLiteral("Paid From Account") : QStringLiteral("Receipt Account"), parent);
    accountLbl->setObjectName(QStringLiteral("TrLbl_5"));
    a.form->addRow(accountLbl, accountRow);
    auto* balanceLbl = new QLabel(QStringLiteral("Balance "), parent);
    balanceLbl->setObjectName(QStringLiteral("BalLbl_1"));
    a.form->addRow(balanceLbl, a.balance);
    // An operator without the cash-balance right sees neither the figure nor its caption.
    a.showsBalance = Rights::allowed(ctx, CashBalanceRight);
    balanceLbl->setVisible(a.showsBalance);
    // Without the right the box is hidden but still created, so clear() can write to balance in
    // either case.
    a.balance->setVisible(a.showsBalance);
    a.form->addRow(QStringLiteral("Cheque No. "), a.chqNo);
    a.form->addRow(QStringLiteral("Cheque Date "), a.chqDt);
    // On payments chqBank stays null; code using a CashAccount has to test it, as clear() does.
    if (!payment) {
        a.chqBank = textBox(parent, QStringLiteral("ChqBank"), 100);
        a.form->addRow(QStringLiteral("Drawn On Bank "), a.chqBank);
        SelectAllOnFocus::install(a.chqBank);
    }
    SelectAllOnFocus::install({a.chqNo, a.chqDt});
    return a;
}

void CashAccount::clear() const
{
    for (QLineEdit* box : {code, name, chqNo, chqDt})
        box->clear();
    if (chqBank)
        chqBank->clear();
    balance->setText(PartyBalance::text(std::nullopt));
}

void fillEmployees(MatchCombo* list, const Database& db)
{
    try {
        // The query runs before setRows() is entered, so a DbError leaves the old rows untouched.
        // Other exceptions are not caught here.
        list->setRows(db.query(QStringLiteral(
                          "SELECT EmpID, EmpName FROM Employees WHERE \"Status\" = 0 ORDER BY EmpName")),
                      QStringLiteral("EmpID"), QStringLiteral("EmpName"));
    } catch (const DbError&) {
        // The list keeps its rows; an empty one still lets a document go without an employee.
    }
}

void fillLocations(MatchCombo* list, const Database& db)
{
    try {
        list->setRows(db.query(QStringLiteral(
                          "SELECT LocationID, LocationName FROM StockLocation ORDER BY LocationName")),
                      QStringLiteral("LocationID"), QStringLiteral("LocationName"));
    } catch (const DbError&) {
        // Empty lists: the save then asks for a location.
    }
}

std::optional<int> employee(const MatchCombo* list)
{
    // Blank text is tested first because it is a valid choice, answered with 0. Text that matches
    // no row gives nullopt, so the caller can tell a mistyped name from no employee.
    if (list->currentText().trimmed().isEmpty())
        return 0;
    if (const QVariant id = list->matchedId(); !id.isNull())
        return id.toInt();
    return std::nullopt;
}

void bringUpChecked(AppContext& ctx, int right, const QString& windowName, QWidget* parent)
{
    // The right is checked even when there is no Host; in that case nothing is opened.
    if (!Rights::check(ctx, right, parent))
        return;
    if (ctx.Host)
        ctx.Host->bringUp(windowName);
}

} // namespace DocumentControls
