#pragma once

#include <QString>

#include <optional>

class Database;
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

// The "Cancel " box (`CancelOption`): red while ticked, dark grey otherwise.
QCheckBox* cancelOption(QWidget* parent);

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
