#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// The refusals of a chart editor's Save and Delete as a list of checks run in order: the first
// whose condition holds shows its message (information icon, OK) under its title, moves the
// focus where it says, and stops the action. A window builds the list for each level, e.g.
//
//   const QList<ChartCheck> guards = {
//       {[&] { return accounts.isEmpty(); }, "No Account Found", "There is no account to be deleted."},
//       {[&] { return isDefault; }, "Cannot Delete", "This is a default account. You cannot delete it."},
//       {[&] { return ChartAccounts::hasLedgerLines(db, code); }, "Cannot Delete",
//        [&] { return "There have been ledger entries ... " + name + "."; }},
//   };
//   if (ChartChecks::confirmDelete(this, guards, "Are you sure, ...?"))
//       remove();
//
// Conditions are called lazily, so a guard that queries the database runs only when every
// earlier check has passed.
struct ChartCheck
{
    using Condition = std::function<bool()>;
    using Text = std::function<QString()>;

    ChartCheck(Condition refuses, QString title, QString text, QWidget* focus = nullptr)
        : refuses(std::move(refuses)), title(std::move(title)), text([t = std::move(text)] { return t; }),
          focus(focus)
    {
    }
    ChartCheck(Condition refuses, QString title, Text text, QWidget* focus = nullptr)
        : refuses(std::move(refuses)), title(std::move(title)), text(std::move(text)), focus(focus)
    {
    }

    Condition refuses; // true when the action must stop
    QString title;
    Text text;
    QWidget* focus = nullptr; // where the focus goes after the message; null leaves it
};

namespace ChartChecks {

inline const QString DeleteTitle = QStringLiteral("Delete Confirmation");

// Runs the checks in order; true when all pass. The first that refuses is told to the user.
bool pass(QWidget* parent, const QList<ChartCheck>& checks);

// The index of the first check that refuses, or -1; tells nobody (logic and tests).
int firstRefusal(const QList<ChartCheck>& checks);

// Runs the guards, then asks the question (Yes/No, no icon, "Delete Confirmation").
// True only when every guard passed and the answer was Yes.
bool confirmDelete(QWidget* parent, const QList<ChartCheck>& guards, const QString& question);

} // namespace ChartChecks
