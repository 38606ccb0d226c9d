#pragma once

#include "data/Recordset.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class AccountPicker;
class OneShotTimer;
class QLineEdit;
class QListWidget;
class QWidget;
struct AppContext;

// The code chooser of the report windows: a code box, a locked name box beside it, and one
// narrowing list under the box being typed in. The range form has a From and a To pair sharing
// the list, which serves the box that last had the focus and moves under it. Every key typed
// narrows the list to the rows whose code-and-name text holds the typed text (letter case
// ignored, wildcards taken as typed); Down goes into it, a double-click there fills the code box,
// Enter or Tab fills it and moves on to its name box, Escape empties it. The name box shows the
// name of the code from the cached list in memory; leaving a code box empties what is not a
// code of it (while that list is not read yet, the code is kept). A report takes a name that
// is not empty to mean a code is chosen:
//
//     m_pick = CodePickBox::items(ctx, this, CodePickBox::Single, {{"ICode"}, {"IName"}, "ItemCodeList",
//                                 "IListTimer"});
//     filters->addWidget(m_pick->codeBox()); filters->addWidget(m_pick->nameBox());
//     ... if (!m_pick->hasCode()) refuse; code = m_pick->code();
//
// The report hides the list before it shows a result (hideList()).
class CodePickBox : public QObject
{
    Q_OBJECT
public:
    enum Form { Single, Range }; // Range: a From and a To pair sharing one list
    enum Box { From = 0, To = 1 };
    struct Names // objectNames of the controls it makes
    {
        QStringList codes; // e.g. {"ICode"} or {"CodeFrom","CodeTo"} or {"ACodeTxt"}
        QStringList names; // e.g. {"IName"} or {"AccFrom","AccTo"} or {"Acc"}
        QString list;      // e.g. "ItemCodeList" / "InvCodeList" / "AccCodeList"
        QString timer;     // e.g. "IListTimer" / "AListTimer"
    };
    enum class ItemLookup { Cached, NotService }; // which items a typed code is named from

    // Account form: the list offers accounts of Level1ID in listTypes (120 customers, 210
    // vendors; none: every account), any account of the chart typed in full is named. Code box
    // max 8.
    static CodePickBox* accounts(AppContext& ctx, QWidget* window, Form form, const QList<int>& listTypes,
                                 const Names& names);
    // Item form: the list offers items not of category Service. Code box max 25. A typed code
    // is named from the cached item list, or from the items not of category Service.
    static CodePickBox* items(AppContext& ctx, QWidget* window, Form form, const Names& names,
                              ItemLookup lookup = ItemLookup::Cached);

    QLineEdit* codeBox(Box box = From) const { return m_codes.value(box); }
    QLineEdit* nameBox(Box box = From) const { return m_names.value(box); }
    QListWidget* list() const;
    OneShotTimer* hideTimer() const;
    QString code(Box box = From) const; // the code in the code box
    QString name(Box box = From) const; // the name of that code, empty when it is not a code
    bool hasCode(Box box = From) const { return !name(box).isEmpty(); }
    // As the program sets it (a code handed over): names it, leaves the list alone.
    void setCode(const QString& code, Box box = From);
    void hideList(); // a report hides the list before showing a result

protected:
    enum class Kind { Accounts, Items };
    struct Setup
    {
        Kind kind = Kind::Accounts;
        QList<int> listTypes;
        ItemLookup lookup = ItemLookup::Cached;
        // The older account chooser of the ledgers: part of a name typed into a name box narrows
        // the list too, and a click on a row takes it.
        bool namesNarrow = false;
    };
    CodePickBox(AppContext& ctx, QWidget* window, Form form, const Names& names, const Setup& setup);

    AccountPicker* picker() const { return m_picker; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Recordset& lookupList() const;
    void named(int box, int row, bool found);

    AppContext& m_ctx;
    Setup m_setup;
    AccountPicker* m_picker = nullptr;
    Recordset m_items; // the items a code is named from when they are not the cached list
    QList<QLineEdit*> m_codes;
    QList<QLineEdit*> m_names;
    QList<QString> m_named;
};
