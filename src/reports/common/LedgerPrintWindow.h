#pragma once

#include "print/ReportData.h"
#include "reports/common/LedgerPeriod.h"
#include "reports/common/ReportWindow.h"

#include <QVariant>

#include <functional>
#include <optional>

class CodePickBox;
class Database;
class MatchCombo;
class OneShotTimer;
class QCheckBox;
class QDateEdit;
class QLabel;
class QProgressBar;
class QRadioButton;

// The window that prints the ledgers of many codes at once: all of them, those of a group (main
// list, optionally narrowed by its sub list) or a range of codes, for the year or a period, each
// optionally on a new page. On opening it first rewrites the stored running balances of the
// year, which the print shows, and only then offers its options; when the rewrite fails it says
// so and offers nothing. The account and item windows differ in their texts, a few placings, and
// the hooks below.
class LedgerPrintWindow : public ReportWindow
{
    Q_OBJECT
public:
    // Runs the rewrite due after opening (tests fire it instead of waiting).
    OneShotTimer* rewriteTimer() const { return m_timer; }

    // What the account and item windows give.
    struct Side
    {
        QString name;      // the window's objectName
        QString title;     // its caption and title
        QString titleName; // the title label's objectName
        QString printTip;  // the Print button's tool tip; none when empty
        bool waitBar;      // a bar that moves while the balances are rewritten
        QString frameStyle;
        QStringList captions; // of the options All, Group, Range
        QString subCaption;
        // The options keep their own width, and the range has a "From" caption on a row of its
        // own.
        bool rangeBelow;
        // Print stays off from the start, not only while rewriting.
        bool printOffAtOpen;
        QString groupTitle, subText, mainText; // the group checks
        QString codeTitle, fromText, toText;   // the range checks
        QString empty;                         // told when nothing lies in the selection
        std::function<CodePickBox*(AppContext&, QWidget* frame)> pick;
        void (*fillMain)(const Database&, MatchCombo*);
        void (*followMain)(const Database&, const MatchCombo*, MatchCombo*);
    };

protected:
    enum Choice { All = 0, Group = 1, Range = 2 };

    // What the user chose, as the last run took it.
    struct Chosen
    {
        Choice choice = All;
        bool bySub = false; // Group narrowed by the sub list
        QVariant mainId, subId;
        QString codeFrom, codeTo;
        LedgerPeriod period;
    };

    LedgerPrintWindow(AppContext& ctx, Side side, QWidget* parent);

    // Rewrites the year's stored running balances, calling `beat` now and then. Throws DbError.
    virtual void rewrite(const std::function<void()>& beat) = 0;
    // The data of the chosen ledgers (read as the print asks for them). Throws DbError.
    virtual Print::ReportData data(const Chosen& chosen) = 0;
    virtual Print::Layout layout(const LedgerPrintOptions& shown) const = 0;

    QList<Check> checks(Action action) const override;
    void run() override;
    void print() override;

private:
    Choice choice() const;
    void rewriteBalances();
    void choose(Choice c);

    Side m_side;
    QLabel* m_wait;
    QLabel* m_wait2;
    QProgressBar* m_waitBar = nullptr;
    QWidget* m_frame;
    QRadioButton* m_options[3];
    MatchCombo* m_main;
    QCheckBox* m_subOpt;
    MatchCombo* m_sub;
    CodePickBox* m_pick;
    QCheckBox* m_periodOpt;
    QDateEdit* m_from;
    QDateEdit* m_to;
    QCheckBox* m_newPage;
    OneShotTimer* m_timer;
    // What the last run built, printed once and let go.
    std::optional<Print::ReportData> m_data;
    LedgerPrintOptions m_shown;
};
