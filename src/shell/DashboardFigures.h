#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Database;
struct AppContext;

// The welcome dashboard's figures for one day of the current year: the day's sales, the
// position of cash and banks, of customers and of vendors, and the items at or below their
// re-order level. No widgets: the window only puts the texts into its labels.
class DashboardFigures
{
public:
    // One group of accounts over the day. Lines of documents dated before the day make the
    // opening balance; those dated on it the day's debits and credits.
    struct Movement
    {
        double opening = 0; // debits less credits before the day
        double debits = 0;  // the day's debits
        double credits = 0; // the day's credits
        double current = 0; // debits less credits up to and including the day
    };

    struct Values
    {
        double sales = 0;     // sale invoices less sale returns dated on the day
        Movement cash;        // main types 100 and 110
        Movement receivables; // 120
        Movement payables;    // 210
        int belowReorder = 0;
    };

    // Rights guarding each group of figures.
    static constexpr int SalesRight = 212;
    static constexpr int CashRight = 242;
    static constexpr int ReceivablesRight = 244;
    static constexpr int PayablesRight = 246;

    // Throws DbError. Only documents of the year that are not cancelled count.
    static Values compute(const Database& db, int fyid, const QString& invMove, const QDate& day);
    static double sales(const Database& db, int fyid, const QDate& day);
    static Movement accounts(const Database& db, int fyid, const QList<int>& mainTypes, const QDate& day);
    // Active, non-service items whose stock balance of the year (over the stock-moving types)
    // is at most their re-order level, as the re-order list gives them (stock/BelowReorder).
    static int itemsBelowReorder(const Database& db, int fyid, const QString& invMove);

    // A money figure as the dashboard shows it: "N.A." when the right is denied, "NIL" when it
    // is zero, else the currency symbol, a blank and whole units ("(1,250)" when negative).
    static QString money(double value, bool allowed, const QString& symbol);

    // The text of every figure label (SLbl, C1Lbl..C4Lbl, D1Lbl..D4Lbl, V1Lbl..V4Lbl,
    // BelowLbl) for the day, the user's rights applied. Throws DbError.
    static QHash<QString, QString> texts(const AppContext& ctx, const QDate& day);
    // What the labels read before the first computation.
    static QHash<QString, QString> initialTexts();
    // The names of the figure labels, in the order they are shown.
    static QStringList labelNames();
};
