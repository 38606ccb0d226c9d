#pragma once

#include <QList>
#include <QObject>
#include <QString>

class AccountPicker;
class QLineEdit;
class QListWidget;
class QWidget;
struct AppContext;

// The account chooser of the report windows: a code box with a name box beside it, and one
// narrowing list under the box being typed in. The single form has one pair (ACodeTxt, Acc);
// the range form a From and a To pair (CodeFrom/AccFrom, CodeTo/AccTo) sharing the list.
// Part of a code or a name typed into the code box, or part of a name typed into the name box,
// narrows the list; a row taken from it by keys or a click fills the code and the name. Any
// account of the chart typed in full is named; `listTypes` (Level1ID) only narrows what the
// list offers. Leaving a code box keeps a code of the chart and empties anything else; leaving
// a name box puts back the name of the code's account. A report takes a name that is not
// empty to mean an account is chosen:
//
//     m_pick = new AccountPickBox(ctx, this, AccountPickBox::Single);
//     filters->addWidget(m_pick->codeBox()); filters->addWidget(m_pick->nameBox());
//     ... if (!m_pick->hasAccount()) refuse; code = m_pick->code();
//
// The report hides the list before it shows a result (hideList()).
class AccountPickBox : public QObject
{
    Q_OBJECT
public:
    enum Form { Single, Range };
    enum Box { From = 0, To = 1 };

    AccountPickBox(AppContext& ctx, QWidget* window, Form form = Single, const QList<int>& listTypes = {},
                   const QString& timerName = QStringLiteral("IListTimer"));

    QLineEdit* codeBox(Box box = From) const { return m_codes.value(box); }
    QLineEdit* nameBox(Box box = From) const { return m_names.value(box); }
    QListWidget* list() const;
    AccountPicker* picker() const { return m_picker; }

    QString code(Box box = From) const;
    // The name of the account in the code box (not a text being typed into the name box).
    QString name(Box box = From) const;
    bool hasAccount(Box box = From) const { return !name(box).isEmpty(); }
    // As the program sets it (an account handed over): names it, leaves the list alone.
    void setCode(const QString& code, Box box = From);
    void hideList();

private:
    AppContext& m_ctx;
    AccountPicker* m_picker = nullptr;
    QList<QLineEdit*> m_codes;
    QList<QLineEdit*> m_names;
    QList<QString> m_named;
};
