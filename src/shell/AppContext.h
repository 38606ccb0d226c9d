#pragma once

#include "data/Recordset.h"

#include <QDate>
#include <QString>

#include <memory>

class Database;
class OneShotTimer;
class WindowHost;

// The application context: the logged-in user and year, the business details and settings,
// the cached lists and the hand-over values by which windows pass work to each other.
// Owned by the main window (or a test fixture); logic classes take it as an argument.
struct AppContext
{
    // The one shared connection.
    Database* AppConn = nullptr;
    QString ProgramDir;

    int FYID = 0;
    QDate FYStart;
    QDate FYEnd;
    QString UName;
    int AppUser = 0; // 1 administrator, 2..10 operators 1..9
    bool AppWelcome = false;
    bool ExitOpt = false;

    QString BizName, BizAdd, BizTel, BizEMail;
    int POType = 0, POTM = 0;
    int DCType = 0, DCTM = 0;
    int InvoiceType = 0, InvoiceTM = 0;
    QString InvoiceClosing; // the last line of the point-of-sale invoice
    QString CurrencyName, CurrencySymbol;
    int SLocation = 0;
    // The stock-moving type set as a condition on Transactions.TranType, " AND (...)",
    // or empty. Built only from fixed type numbers (see StockMoves).
    QString InvMove;

    Recordset AccListRst; // cached chart of accounts
    Recordset InvListRst; // cached list of active items
    Recordset CARst;      // chart handed to the printed chart of accounts
    int CAType = 0;       // 1 all, 110 banks, 120 customers, 210 vendors
    int HelpID = 0;

    bool LOpen = false;
    qint64 LedgerRef = 0;
    bool BOpen = false;
    QString AccCodeRef;
    QString BalCodeRef;
    std::shared_ptr<Recordset> VoucherRst;
    int DocType = 0;
    int SaleOrPurchase = 0;
    std::shared_ptr<Recordset> DetailRepRst;

    // Timers other windows arm; owned by the main window and the welcome window. Null until then.
    OneShotTimer* AccTimer = nullptr;
    OneShotTimer* InvTimer = nullptr;
    OneShotTimer* CostTimer = nullptr;
    OneShotTimer* TodayTimer = nullptr;

    // Brings windows up by name (the main window); null in logic-only tests.
    WindowHost* Host = nullptr;

    static void arm(OneShotTimer* timer);

    bool isAdministrator() const { return AppUser < 2; }
};
