#pragma once

#include "documents/common/DocumentOpener.h"
#include "documents/common/DocumentStore.h"
#include "documents/common/ValidationChain.h"

#include <QList>
#include <QString>
#include <QWidget>

class LineModel;
class OneShotTimer;
struct FindConfig;
class QAbstractButton;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QShortcut;
class QVBoxLayout;
struct AppContext;

// The shell every document window shares: its state (adding or editing, the loaded TranNo and
// DocNo, the last saved document), its buttons and their enabling around a save, Ctrl+S,
// opening a saved document, browsing, "Retrieve Last Saved", "Add", "Cancel", "Delete" and
// CheckAndSave with its after-save action. A document supplies its parameters and the hooks
// below; it builds its controls into body() and calls start() at the end of its constructor.
class DocumentWindow : public QWidget, public DocumentOpener
{
    Q_OBJECT
public:
    struct Params
    {
        int tranType = 0;
        QString caption;                  // window title
        QString heading;                  // heading label
        int browseRight = 0;              // right tested by "<<" and ">>"
        const FindConfig* find = nullptr; // the "Find" button's window
        DocumentStore::Lines lines = DocumentStore::Lines::stockFlow();
        // The document print waits for the print timer as the voucher does, instead of printing
        // inside the save.
        bool printLater = false;
    };

    // After-save action codes.
    enum Action { SaveOnly = 0, PrintDocument = 1, PrintVoucher = 2, Convert = 4 };

    ~DocumentWindow() override;

    // The receiving end of the open-a-record protocol: loads the document whose TranNo is
    // ctx.LedgerRef, or says there is none.
    void EditingRecord() override;
    // Prepares a blank new document with the next number.
    void NewRecord();
    // Runs the checks, saves in one transaction and carries out AfterSaveAction.
    void CheckAndSave();

    bool AddMode = true;
    int AfterSaveAction = SaveOnly;
    qint64 LastSavedTranNo = 0;
    qint64 VoucherTranNo = 0;

    // The document shown while editing, as it was loaded (0 while adding).
    qint64 loadedTranNo() const { return m_tranNo; }
    qint64 loadedDocNo() const { return m_docNo; }

    const DocumentStore& store() const { return m_store; }
    AppContext& context() const { return m_ctx; }
    const Params& params() const { return m_params; }

    OneShotTimer* printTimer() const { return m_printTimer; }
    OneShotTimer* convertTimer() const { return m_convertTimer; }

protected:
    DocumentWindow(Params params, AppContext& ctx, QWidget* parent = nullptr);

    // Form_Load: prepares a new document, then opens ctx.LedgerRef when ctx.LOpen is set.
    // Called once, at the end of the document's constructor.
    void start();

    // Where the document puts its header, lines and totals, above the buttons.
    QVBoxLayout* body() const { return m_body; }
    // The button row; a document may add its own buttons to it.
    QHBoxLayout* buttonRow() const { return m_buttons; }
    // A button of the document that is disabled from a save until the next new document.
    void addActionButton(QAbstractButton* button);
    // Such a button made and added at the end of the button row.
    QPushButton* addActionButton(const QString& objectName, const QString& caption);
    // Saves with the given after-save action (the print and convert buttons).
    void saveWith(int action);
    // The document's line set. While a saved document waits for its print or conversion, the
    // set holds the saved lines only, with their stored ids, in order.
    void setLineModel(LineModel* lines) { m_lineModel = lines; }
    // As an item is put on a line of a new document: reads the kept rows its save will write at the
    // location on the date, so that the first save of the day does not wait on the disk for them. A
    // saved document being shown reads nothing ahead.
    void readAheadLine(const QString& itemCode, const QDate& date, const QVariant& locationId) const;
    // The same for a ledger line of the account, as the account is chosen once the document is
    // begun; before, the window's own accounts are read with the document.
    void readAheadAccount(const QString& accCode, const QDate& date) const;
    // The same for the party's ledger line and its open items and totals, as the party is chosen.
    void readAheadParty(const QString& partyCode, const QDate& date) const;
    // The same for the rows of the document itself and its own accounts, once for each new one, as
    // the user begins it: its first line, its party or its first account is chosen. Nothing is read
    // as the window opens.
    void readAheadDocument(const QDate& date) const;
    // The accounts the window's header gives each document (the income account, the bank), read
    // ahead with the document.
    virtual QStringList ownAccounts() const { return {}; }

    // Hooks.
    // Empties the document's controls for a new one numbered nextDocNo (NewRecord).
    virtual void clearDocument(qint64 nextDocNo) = 0;
    // Shows a saved document read whole from the store (EditingRecord).
    virtual void showDocument(const LoadedDocument& doc) = 0;
    // The checks of a save, in order, over what the window shows.
    virtual ValidationChain checks() = 0;
    // The checks of a delete, run before the question (e.g. a document others still refer to).
    virtual ValidationChain deleteChecks() { return {}; }
    // What the delete itself decides and writes for other documents, inside its transaction.
    virtual Linked deleteLinked() { return {}; }
    // What the save writes; tranNo is filled in by the window.
    virtual PostedDocument postDocument() = 0;
    // The save has committed (the window still shows the document).
    virtual void documentSaved(const SaveResult&) {}
    // After-save actions 1, 2 and 4; each is followed by NewRecord.
    virtual void printDocument() {}
    virtual void printVoucher() {}
    virtual void convertDocument() {}
    // The "Find" button: the type's Find window, modal.
    virtual void showFind();

    // Gives the focus to the control a refused check names; a document may also move within it.
    virtual void focusControl(const QString& objectName);

    void closeEvent(QCloseEvent* event) override;
    // The first showing puts the window at the top left of the main window's area.
    void showEvent(QShowEvent* event) override;
    // Form_Unload. The focus leaves the window first, so that a box or cell being typed is
    // left while the document's controls and handlers still exist: a document calls this at
    // the start of its destructor.
    void unload();

private:
    void buildShell();
    void setActionsEnabled(bool enabled);
    // Reads a document whole; says why when it cannot.
    std::optional<LoadedDocument> readDocument(qint64 tranNo);
    bool openDocument(qint64 tranNo);
    void afterSave(int action);
    bool showSavedLines(qint64 tranNo);
    std::optional<OpenedDocument> opened() const;
    // The document again under another number, shown in its "DocNo" box (a save's renumbering).
    PostedDocument postUnder(qint64 docNo);

    void addClicked();
    void cancelClicked();
    void deleteClicked();
    // "<<" and ">>".
    void browse(bool forward);
    void retrieveClicked();
    void saveShortcut();

    Params m_params;
    AppContext& m_ctx;
    DocumentStore m_store;

    qint64 m_tranNo = 0;
    qint64 m_docNo = 0;
    QByteArray m_fingerprint; // of the loaded document's stored rows
    bool m_unloaded = false;
    mutable bool m_documentReadAhead = false;
    bool m_placed = false;

    QVBoxLayout* m_body = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_delete = nullptr;
    QPushButton* m_find = nullptr;
    QPushButton* m_retrieve = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
    QList<QAbstractButton*> m_actionButtons;
    LineModel* m_lineModel = nullptr;
    OneShotTimer* m_printTimer = nullptr;
    OneShotTimer* m_convertTimer = nullptr;
    int m_printAction = PrintVoucher; // what the print timer prints
};
