#pragma once

#include "data/KeptBalances.h"
#include "documents/common/DocumentStore.h"
#include "documents/invoicing/Conversion.h"
#include "documents/invoicing/OrderChallan.h"
#include "documents/opening/OpeningImport.h"
#include "documents/stock/StockDocument.h"
#include "reports/orders/OrderTracking.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class BenchBook;
class DocumentWindow;
class FindWindow;
class StockPanel;

// One thing a user waits for. Only run is timed; the rest sets it up and takes away what it
// left, so that the book's figures end as they began.
struct BenchOperation
{
    QString name;
    std::function<void()> prepare; // once, before the runs
    std::function<void()> before;  // before each run
    // Before each run, after the OS cache is emptied for the first, untimed: what the window read
    // while the user typed what the run saves.
    std::function<void()> typed;
    std::function<void()> run;
    std::function<void()> after;   // after each run
    std::function<void()> finish;  // once, after the runs
    std::function<QString()> note; // what the runs found or worked on, for the table; may be empty
    // prepare and finish only save and put back what the runs write: a run on its own, whose
    // caller puts the book back, leaves them out.
    bool guardOnly = false;
};

// The operations of the benchmark over an opened book, each calling the program's own windows
// and functions, and what each last produced. With `program` (the benchmark's own path) the rows
// that time a whole process of it are there too.
class BenchOperations
{
public:
    explicit BenchOperations(BenchBook& book, QString program = {});
    ~BenchOperations();
    BenchOperations(const BenchOperations&) = delete;
    BenchOperations& operator=(const BenchOperations&) = delete;

    // The document windows built so far, by their registered names.
    static const QStringList& documentWindows();

    // Every operation, in the order they run; windows that are not registered are left out.
    QList<BenchOperation> list();

    // What the runs produced, so that a reader can see each did its work.
    struct Results
    {
        QHash<QString, qint64> openedDocNo; // the number a window showed once opened
        QHash<QString, qint64> previousDocNo;
        QHash<QString, qint64> nextDocNo;
        QHash<QString, int> findRows;                    // rows of the Find list's first page
        QString partyBalance;                            // as the balance box shows it
        QString stockBalance;                            // as the stock panel shows it
        int stockHistoryRows = -1;                       // the busy customer's
        int allPartiesHistoryRows = -1;                  // every customer's
        QHash<QString, QString> dashboardFigures;        // for lastDay()
        QHash<QString, QString> midYearDashboardFigures; // for midYearDay()
        QDate dashboardDay;
        QHash<QString, QString> dashboard; // the welcome window's figure labels
        int searchRows = -1;               // rows the Search Item window lists
        int costItems = -1;
        int accListRows = -1;
        int invListRows = -1;
        struct Posted
        {
            qint64 tranNo = 0;
            int lines = -1; // the lines it read back with after its save; -1 when it was not there
        };
        QHash<QString, Posted> posted; // by operation name
        struct Converted
        {
            qint64 sourceTranNo = 0;
            QString stamp; // the target's number as the source held it after the run
        };
        QHash<QString, int> trackingRows;    // order lines a tracking window lists in all, by window
        QHash<QString, int> trackingShown;   // the lines of its first page, by window
        QHash<QString, int> trackingPrinted; // the rows its Print lays out, by window
        QHash<QString, Converted> converted; // by operation name; the target is in posted
        QHash<qint64, KeptBalances::AccountTotals> trialBalance; // per account, the whole year
        // The year imports write from the book's year into a following year made for them and
        // removed after them: its id while it stands, and what each import wrote, by operation name.
        int importYear = 0;
        QHash<QString, OpeningImport::Result> imported;
    };
    const Results& results() const { return m_results; }

    // The customer and item with the most lines in the year (documents not cancelled); empty
    // when there is none. Chosen from the kept balances on first use, so that no operation
    // pays for another's set-up.
    const QString& busyCustomer() const { return busy().customer; }
    const QString& busyItem() const { return busy().item; }
    // The date of the year's last document (the year's start when there is none).
    const QDate& lastDay() const;
    // The middle day of the year, for the figures of a day that is not at either end.
    QDate midYearDay() const;

    // What the item search looks for: a word in many of a generated book's item names.
    static const QString& searchWord();

private:
    struct Busy
    {
        QString customer, item, itemUnit;
    };
    const Busy& busy() const;

    DocumentWindow* bringUp(const QString& window);
    void closeWindow(const QString& window);
    void press(DocumentWindow* w, const char* button);
    // Opens the window on the year's last document when it shows a new one.
    DocumentWindow* onLastDocument(const QString& window);

    QList<BenchOperation> windowOperations(const QString& window);
    BenchOperation partyBalance();
    // The sale invoice's panel on the busy item: the busy customer's history or every customer's.
    BenchOperation stockPanel(bool oneParty);
    BenchOperation dashboardFigures(const QString& name, bool lastDay);
    BenchOperation welcomeRefresh();
    BenchOperation itemSearch();
    BenchOperation costJob();
    BenchOperation cachedLists();
    // With `typed`, each line's kept rows are read ahead first, as the window does while a user
    // types the lines.
    BenchOperation postInvoice(bool typed = false);
    BenchOperation deleteInvoice();
    BenchOperation firstRewrite(bool afterInvoice);
    BenchOperation postPetty(bool receipt);
    BenchOperation postStock(StockDocument::Mode mode);
    BenchOperation postReturn(bool sale);
    BenchOperation postOrderChallan(int tranType);
    BenchOperation convert(Conversion::Kind kind, const QString& name);
    // A tracking report's first display: the window comes up and Display shows the first page;
    // afterwards, untimed, every page is read once to count the lines the grid would list.
    BenchOperation tracking(const QString& window);
    // The rows a tracking report's Print lays out: every page at once, without the layout.
    BenchOperation trackingPrintRows(const QString& window);
    OrderTracking trackingOf(const QString& window) const;
    BenchOperation trialBalance();
    // An import of the book's year into a following year, made once before the runs and taken
    // away with everything in it after them; each run replaces the one before it.
    BenchOperation yearImport(OpeningImport::Kind kind);

    // Saves a document through the store in the timed run and removes it after, so that the
    // book's figures end as they began. `post` builds the document under the number it is given;
    // `lines` counts the lines it reads back with (the store's line rows when empty).
    using Build = std::function<PostedDocument(qint64 docNo)>;
    BenchOperation postAndRemove(const QString& name, int tranType, const DocumentStore::Lines& stored,
                                 std::function<void()> prepare, Build post,
                                 std::function<int(const LoadedDocument&)> lines = {});
    // `count` lines of the book's active stock items in code order, again from the first when
    // there are fewer items; priced at their selling or purchase price.
    QVector<SaleInvoiceLine> itemLines(int count, bool sellingPrice) const;
    // An order or a challan of `count` lines for a customer an invoice may be made for.
    OrderChallan orderChallan(int tranType, int count) const;

    BenchBook& m_book;
    QString m_program;
    mutable std::optional<Busy> m_busy;
    mutable std::optional<QDate> m_lastDay;
    Results m_results;
    QPointer<DocumentWindow> m_window; // the window a run works in, brought up before it
    std::unique_ptr<FindWindow> m_find;
    std::unique_ptr<StockPanel> m_panel;
    QList<QVariantList> m_costs; // ItemCode and ValuationCost2 before the cost job
};
