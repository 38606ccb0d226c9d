#pragma once

#include "data/Recordset.h"

#include <QList>
#include <QObject>
#include <QRect>
#include <QString>

#include <functional>

class QKeyEvent;
class QLineEdit;
class QListWidget;
class OneShotTimer;
class QWidget;
struct AppContext;

// One floating account list (`PartyList`) serving several code boxes of a window: the customer
// and the income account of a sale invoice, the vendor and the expense account of a purchase...
// Each box takes the accounts of its own main types only: its list offers them, and a code of
// any other account counts as no account (its details are cleared and leaving the box empties
// it). The list narrows on the text typed in the box it serves; Down or Up goes into it, Enter
// or Tab there takes the highlighted account and moves on, Esc empties the box. A box may offer
// other codes than accounts (an item box) with the same keys and focus rules.
class AccountPicker : public QObject
{
    Q_OBJECT
public:
    // How long after the focus has left both the box and the list the list goes, unless the
    // window gives its own delay.
    static constexpr int HideCheckMs = 200;

    // What a box's text names, after each change of it.
    struct Lookup
    {
        enum class Result {
            NoAccount,   // not a code, or no account of the box's types: clear the details
            Found,       // `row` of the cached chart of accounts
            ChartNotRead // the cached chart holds no rows yet: leave the details as they are
        };
        Result result = Result::NoAccount;
        int row = -1;
    };

    struct Box
    {
        QLineEdit* code = nullptr;
        QList<int> mainTypes;    // Level1ID of the accounts the box takes; none: every account
        QWidget* next = nullptr; // where Enter in the box, or Enter or Tab in the list, goes
        QRect
            placeTwips; // where the list floats while it serves the box (window coordinates); null: under it
        // Whether the box keeps the list up while it holds the focus (the customer box does, the
        // income box does not: leaving the customer box for it hides the list).
        bool keepsList = true;
        std::function<void(const Lookup&)> looked;
        // A typed code of any account of the chart is taken; the list still offers mainTypes only
        // (the cash or bank account of a petty voucher).
        bool takesAnyAccount = false;
        // A click on a row of the list takes it as Enter there does (the report pick boxes);
        // otherwise a click only highlights and a double-click takes.
        bool takesOnClick = false;
        // A key released in the box while it holds text brings a hidden list back (an arrow key
        // after the list went away), as typing does.
        bool showsOnKeyRelease = false;
        // The box showing the account's name, when the user may also type part of a name into
        // it: the list then narrows on that text and a pick writes the code box (which names
        // it). Leaving it without a pick puts back the name of the account in the code box.
        QLineEdit* name = nullptr;
        // Another list of codes than accounts (an item box): its rows, narrowed on `captionField`
        // and ordered and taken by `codeField`, and what a typed text names. Names from code only.
        QString listSelect;
        QString captionField;
        QString codeField;
        std::function<Lookup(const QString&)> find;
    };

    // The list and its timer keep their account names unless the window names them.
    AccountPicker(AppContext& ctx, QWidget* window, int hideCheckMs = HideCheckMs,
                  const QString& listName = QStringLiteral("PartyList"),
                  const QString& timerName = QStringLiteral("PListTimer"));

    void addBox(const Box& box);

    QListWidget* list() const { return m_list; }
    OneShotTimer* hideTimer() const { return m_timer; }
    QLineEdit* servedBox() const;
    // The code of the list's current row (empty when none).
    QString currentCode() const;

    // The account a text names among the cached chart's accounts of these main types (of any
    // type when the list is empty).
    static Lookup lookUp(const Recordset& accounts, const QString& text, const QList<int>& mainTypes);
    // Whether the text is a plain account code (digits only).
    static bool isCode(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int boxIndex(const QObject* widget) const;
    int nameIndex(const QObject* widget) const;
    Lookup lookUp(const Box& box, const QString& text) const;
    static QString codeField(const Box& box);
    void serve(int box, bool byName = false);
    void reload(const QString& typed);
    void boxKey(int box, QKeyEvent* event, bool* consumed);
    void leaveBox(int box);
    void showAgain(int box);
    void nameKey(int box, QKeyEvent* event, bool* consumed);
    void leaveName(int box);
    void restoreName(int box);
    void listKey(QKeyEvent* event, bool* consumed);
    void take();
    void takeClicked();
    void hideList();
    bool keepsFocus() const;

    AppContext& m_ctx;
    QWidget* m_window;
    QListWidget* m_list;
    OneShotTimer* m_timer;
    QList<Box> m_boxes;
    int m_served = -1;
    bool m_servedByName = false; // the list narrows on the served box's name box
    Recordset m_accounts;
};
