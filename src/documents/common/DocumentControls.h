#pragma once

#include "documents/common/PostingValues.h"

#include <QString>

#include <optional>

class Database;
class DocNoEdit;
class QDateEdit;
class QFormLayout;
class MatchCombo;
class QBoxLayout;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QWidget;
struct AppContext;

// Controls every document window has alike.
namespace DocumentControls {

// A one-line box held to a number of characters.
QLineEdit* textBox(QWidget* parent, const QString& objectName, int maxLength);
// A multi-line box held to a number of characters; Tab moves on.
QPlainTextEdit* memoBox(QWidget* parent, const QString& objectName, int maxLength);

// A computed figure: shown right-aligned, never typed, never a tab stop.
QLineEdit* figureBox(QWidget* parent, const QString& objectName);

// "Amount in Words:" with the `AmtWords` label under it, added to `row` with a stretch of 1.
QLabel* amountInWords(QWidget* parent, QBoxLayout* row);

// Hides the form row that holds a control (alone or in the row's own layout), caption included.
void hideRow(QWidget* field);

// The "Cancel " box (`CancelOption`): red while ticked, dark grey otherwise.
QCheckBox* cancelOption(QWidget* parent);

// The header boxes of a voucher window: "Serial No", "Date", "Employee Reference", "Remarks" and
// the cancel box, in a form the window places.
struct Header
{
    DocNoEdit* docNo = nullptr;
    QDateEdit* date = nullptr;
    MatchCombo* employees = nullptr;
    QLineEdit* desc = nullptr;
    QCheckBox* cancelled = nullptr;
    QFormLayout* form = nullptr;

    // A new document: the next number, today, no employee, no remarks, not cancelled.
    void clear(qint64 nextDocNo) const;
    void show(const PostingValues::Header& h) const;
    PostingValues::Header value() const;
};
// The boxes, their form and the employees still on the job; the list is read again as it is
// entered, so a new employee is offered.
Header header(QWidget* parent, AppContext& ctx);
// The boxes alone (no form), the employees read once: for a window that lays them out itself.
Header headerBoxes(QWidget* parent, const Database& db);
// Reads the employee list again each time it is entered.
void refillOnEntry(MatchCombo* list, AppContext& ctx);

// The cash or bank account of a receipt or payment with its cheque: the code ("BankCode"), the
// account's name ("BankAcc") and balance ("CBBalance", only with the cash-balance right), the
// cheque's number and date and, on receipts, the bank it is drawn on; in a form the window places.
struct CashAccount
{
    QLineEdit* code = nullptr;
    QLineEdit* name = nullptr;
    QLineEdit* balance = nullptr;
    QLineEdit* chqNo = nullptr;
    QLineEdit* chqDt = nullptr;
    QLineEdit* chqBank = nullptr; // receipts only
    QFormLayout* form = nullptr;
    bool showsBalance = true;

    // The cheque's details belong to the document they were typed for.
    void clear() const;
};
CashAccount cashAccount(QWidget* parent, const AppContext& ctx, bool payment);

// Fills the employee reference list with the employees still on the job, by name. A failing
// query leaves the list as it was.
void fillEmployees(MatchCombo* list, const Database& db);
// Fills a stock location list with every location, by name. A failing query leaves it as it was.
void fillLocations(MatchCombo* list, const Database& db);
// The employee the list's text names: 0 when the text is empty, nullopt when it names none.
std::optional<int> employee(const MatchCombo* list);

// "New Customer", "New Account", "New Item": the window to bring up after the right's check.
void bringUpChecked(AppContext& ctx, int right, const QString& windowName, QWidget* parent);

} // namespace DocumentControls
