/*
 * Takes one document at a time through adding, opening, saving, deleting and browsing, with all
 * storage left to m_store. After construction start() must run, which puts up a new document or
 * the one the context asks for. AddMode, m_tranNo, m_docNo and m_fingerprint say which document is
 * on screen; NewRecord() and openDocument() set them, and saving and deleting rely on them. A save
 * passes from saveWith() through CheckAndSave() to afterSave(), which ends in NewRecord() at once
 * or when a timer fires. Document-specific work goes through calls such as clearDocument(),
 * showDocument(), postDocument() and checks().
 */
#include "documents/common/DocumentWindow.h"

#include "data/Database.h"
#include "data/SaveReadAhead.h"
#include "documents/common/FindWindow.h"
#include "documents/common/LineGrid.h"
#include "documents/common/LineModel.h"
#include "shell/AppContext.h"
#include "shell/Rights.h"
#include "ui/Dialogs.h"
#include "ui/Msg.h"
#include "ui/OneShotTimer.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {

const QString NotFoundTitle = QStringLiteral("Record Not Found");
// Shown whenever a load finds no document, so Cancel, "<<" and ">>" can bring it up as well as
// Retrieve.
const QString NotFoundText = QStringLiteral(
    "Last saved record not found. You may have deleted it or you may not have saved any record yet.");
const QString CannotSave = QStringLiteral("Cannot Save");
const QString CannotDelete = QStringLiteral("Cannot Delete");
const QString CannotOpen = QStringLiteral("Cannot Open");
const QString NoRecordTitle = QStringLiteral("No Record Found");

QPushButton* makeButton(const QString& name, const QString& caption, QWidget* parent)
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // An auto-default button inside a dialog can be pressed by Enter from another field.
    b->setAutoDefault(false);
    return b;
}

} // namespace

// The store is built from m_params because params has been moved from by then, so m_params must
// stay declared before m_store. AppConn is dereferenced here and has to be set before the window
// is created.
DocumentWindow::DocumentWindow(Params params, AppContext& ctx, QWidget* parent)
    : QWidget(parent), m_params(std::move(params)), m_ctx(ctx),
      m_store(*ctx.AppConn, m_params.tranType, ctx.FYID, m_params.lines)
{
    setWindowTitle(m_params.caption);
    buildShell();

    // The handler reads m_printAction when it fires, so afterSave() sets that before arming.
    // NewRecord() comes after the printing because it clears the document being printed.
    m_printTimer = new OneShotTimer(
        1000,
        [this] {
            if (m_printAction == PrintDocument)
                printDocument();
            else
                printVoucher();
            NewRecord();
        },
        this);
    m_printTimer->setObjectName(QStringLiteral("PrintTimer"));
    m_convertTimer = new OneShotTimer(
        1000,
        [this] {
            convertDocument();
            NewRecord();
        },
        this);
    m_convertTimer->setObjectName(QStringLiteral("ConvertTimerDC"));
}

// Only the first show moves the frame to the corner; later shows leave it where the user dragged
// it. Outside an MDI area the cast gives null and nothing moves.
void DocumentWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_placed)
        return;
    m_placed = true;
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->move(0, 0);
}

DocumentWindow::~DocumentWindow()
{
    // Covers a window destroyed without being closed; after a close this call does nothing.
    unload();
}

void DocumentWindow::buildShell()
{
    auto* outer = new QVBoxLayout(this);
    auto* heading = Dialogs::heading(m_params.heading, this);
    heading->setObjectName(QStringLiteral("Heading"));
    outer->addWidget(heading);

    // Left empty here for the document's own controls; its stretch of 1 gives it the spare height.
    m_body = new QVBoxLayout;
    outer->addLayout(m_body, 1);

    m_buttons = new QHBoxLayout;
    m_add = makeButton(QStringLiteral("AddBttn"), QStringLiteral("Add"), this);
    m_save = makeButton(QStringLiteral("SaveBttn"), QStringLiteral("Save (Ctrl+S)"), this);
    m_cancel = makeButton(QStringLiteral("CancelBttn"), QStringLiteral("Cancel"), this);
    m_delete = makeButton(QStringLiteral("DelBttn"), QStringLiteral("Delete"), this);
    m_find = makeButton(QStringLiteral("EditBttn"), QStringLiteral("Find"), this);
    m_retrieve = makeButton(QStringLiteral("RetBttn"), QStringLiteral("Retrieve Last Saved"), this);
    m_prev = makeButton(QStringLiteral("PrevBttn"), QStringLiteral("<<"), this);
    m_prev->setToolTip(QStringLiteral("Previous Record"));
    m_next = makeButton(QStringLiteral("NextBttn"), QStringLiteral(">>"), this);
    m_next->setToolTip(QStringLiteral("Next Record"));
    for (QPushButton* b : {m_add, m_save, m_cancel, m_delete, m_find, m_retrieve, m_prev, m_next})
        m_buttons->addWidget(b);
    // Buttons added later by addActionButton() land after this stretch, at the right end of the
    // row.
    m_buttons->addStretch(1);
    outer->addLayout(m_buttons);

    // "<<" and ">>" stay usable while a saved document waits for its after-save action.
    m_actionButtons = {m_add, m_save, m_cancel, m_delete, m_find, m_retrieve};

    connect(m_add, &QPushButton::clicked, this, &DocumentWindow::addClicked);
    // Passing SaveOnly each time keeps a print or conversion chosen for an earlier, refused save
    // from running after this one.
    connect(m_save, &QPushButton::clicked, this, [this] { saveWith(SaveOnly); });
    connect(m_cancel, &QPushButton::clicked, this, &DocumentWindow::cancelClicked);
    connect(m_delete, &QPushButton::clicked, this, &DocumentWindow::deleteClicked);
    connect(m_find, &QPushButton::clicked, this, [this] { showFind(); });
    connect(m_retrieve, &QPushButton::clicked, this, &DocumentWindow::retrieveClicked);
    connect(m_prev, &QPushButton::clicked, this, [this] { browse(false); });
    connect(m_next, &QPushButton::clicked, this, [this] { browse(true); });

    // Ctrl+S wherever the focus is in the window, the grid's cell editors included; a key held
    // down saves once.
    auto* ctrlS = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    ctrlS->setObjectName(QStringLiteral("SaveShortcut"));
    ctrlS->setContext(Qt::WidgetWithChildrenShortcut);
    ctrlS->setAutoRepeat(false);
    connect(ctrlS, &QShortcut::activated, this, &DocumentWindow::saveShortcut);
}

QPushButton* DocumentWindow::addActionButton(const QString& objectName, const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    m_buttons->addWidget(b);
    addActionButton(b);
    return b;
}

// Registered buttons are disabled while a save runs and until its after-save action is done. One
// left out could still be pressed while a saved document waits for its timer.
void DocumentWindow::addActionButton(QAbstractButton* button)
{
    m_actionButtons << button;
}

void DocumentWindow::setActionsEnabled(bool enabled)
{
    for (QAbstractButton* b : m_actionButtons)
        b->setEnabled(enabled);
}

// A new document is put up first, so a failed opening leaves a usable blank one. LastSavedTranNo
// takes the requested document, so Retrieve can return to it before anything is saved.
void DocumentWindow::start()
{
    LastSavedTranNo = 0;
    NewRecord();
    if (m_ctx.LOpen) {
        LastSavedTranNo = m_ctx.LedgerRef;
        EditingRecord();
    }
}

// The timers are disarmed first: one firing later would act on the blank document and then clear
// whatever the user had typed since.
void DocumentWindow::NewRecord()
{
    m_printTimer->disarm();
    m_convertTimer->disarm();
    qint64 next = 1;
    // Cleared before the read, so a failing nextDocNo() cannot leave the previous document's
    // proposal in the store. The box then shows 1, but that 1 is not registered as a proposal.
    m_store.setProposedDocNo(std::nullopt);
    try {
        next = m_store.nextDocNo();
        m_store.setProposedDocNo(next);
    } catch (const DbError& e) {
        // The number is checked again at save; the user may still type one.
        Msg::info(this, CannotOpen, e.text());
    }
    // m_fingerprint keeps its old value here; opened() ignores it while AddMode is true.
    AddMode = true;
    m_tranNo = 0;
    m_docNo = 0;
    m_documentReadAhead = false;
    clearDocument(next);
    setActionsEnabled(true);
}

// Takes its target from the shared context, which other windows can change, so it suits only a
// request just made there.
void DocumentWindow::EditingRecord()
{
    openDocument(m_ctx.LedgerRef);
}

// Reports both a missing document and a database failure itself, so callers just stop on nullopt.
std::optional<LoadedDocument> DocumentWindow::readDocument(qint64 tranNo)
{
    try {
        std::optional<LoadedDocument> doc = m_store.load(tranNo);
        if (!doc)
            Msg::info(this, NotFoundTitle, NotFoundText);
        return doc;
    } catch (const DbError& e) {
        Msg::info(this, CannotOpen, e.text());
        return std::nullopt;
    }
}

// False has two outcomes: when the read fails the present document stays untouched, and when
// showing fails a new document replaces it.
bool DocumentWindow::openDocument(qint64 tranNo)
{
    // Read the whole document before anything on screen changes.
    const std::optional<LoadedDocument> doc = readDocument(tranNo);
    if (!doc)
        return false;
    AddMode = false;
    m_tranNo = doc->tranNo;
    m_docNo = doc->header.value(0, QStringLiteral("DocNo")).toLongLong();
    // Goes back to the store through opened() at save and delete, where it is compared with the
    // stored rows.
    m_fingerprint = doc->fingerprint;
    try {
        showDocument(*doc);
    } catch (const DbError& e) {
        // Never leave a mixture of two documents on screen.
        Msg::info(this, CannotOpen, e.text());
        NewRecord();
        return false;
    }
    // The request counts as served only once the document is on screen.
    m_ctx.LOpen = false;
    return true;
}

void DocumentWindow::saveWith(int action)
{
    AfterSaveAction = action;
    CheckAndSave();
}

void DocumentWindow::saveShortcut()
{
    // isEnabled() is false too while the window itself is disabled.
    if (m_save->isEnabled() && isVisible())
        m_save->click();
}

void DocumentWindow::CheckAndSave()
{
    // What is being typed in a cell is part of the document (Ctrl+S does not leave the cell).
    for (LineGrid* grid : findChildren<LineGrid*>())
        grid->finishEditing();
    // The checks run before the buttons are disabled, so a refusal can return directly with the
    // document still open to correction. The first callback reports a refusal and moves the focus;
    // the second lets the user answer a question.
    try {
        const ValidationChain chain = checks();
        const bool go =
            chain.run({[this](const Refusal& r) {
                           Msg::info(this, r.title, r.message);
                           focusControl(r.focus);
                       },
                       [this](const Refusal& r) { return Msg::yesNo(this, r.title, r.message); }});
        if (!go)
            return;
    } catch (const DbError& e) {
        Msg::info(this, CannotSave, e.text());
        return;
    }

    // Both failure paths below enable the buttons again. After a successful save they stay
    // disabled until NewRecord(), so the same new document cannot be saved twice while a print
    // waits.
    setActionsEnabled(false);
    SaveResult saved;
    QLineEdit* numberBox = findChild<QLineEdit*>(QStringLiteral("DocNo"));
    // Kept because postUnder() overwrites the box during the save. If 57 was typed, the
    // renumbering put 58 there and the write then failed, 57 is put back.
    const QString typedNumber = numberBox ? numberBox->text() : QString();
    try {
        PostedDocument doc = postDocument();
        // 0 makes the store insert a new document; an edited one keeps its TranNo.
        doc.tranNo = AddMode ? 0 : m_tranNo;
        doc.opened = opened();
        saved = m_store.save(doc, [this](qint64 docNo) { return postUnder(docNo); });
    } catch (const DocumentError& e) {
        // A renumbering that was not saved leaves the number as it was.
        if (numberBox)
            numberBox->setText(typedNumber);
        Msg::info(this, CannotSave, e.text());
        setActionsEnabled(true);
        // The focus moves after the buttons are enabled and only for a duplicate number; for any
        // other DocumentError the cast gives null.
        if (dynamic_cast<const DuplicateDocNo*>(&e))
            focusControl(QStringLiteral("DocNo"));
        return;
    } catch (const DbError& e) {
        if (numberBox)
            numberBox->setText(typedNumber);
        // Nothing was written: the document stays on screen and can be saved again.
        Msg::info(this, CannotSave, e.text());
        setActionsEnabled(true);
        return;
    }
    LastSavedTranNo = saved.tranNo;
    VoucherTranNo = saved.tranNo;
    if (saved.takenDocNo)
        Msg::info(this, QStringLiteral("Saved"),
                  QStringLiteral("Serial No. %1 was taken by another user meanwhile; this document was saved "
                                 "as Serial No. %2.")
                      .arg(*saved.takenDocNo)
                      .arg(saved.docNo));
    documentSaved(saved);
    // A print or a conversion reads the lines the window holds: the saved ones, as stored.
    if (AfterSaveAction != SaveOnly && !showSavedLines(saved.tranNo)) {
        NewRecord();
        return;
    }
    afterSave(AfterSaveAction);
}

// Empty for a new document, which has no stored version to compare with.
std::optional<OpenedDocument> DocumentWindow::opened() const
{
    if (AddMode)
        return std::nullopt;
    return OpenedDocument{m_docNo, m_fingerprint};
}

// The box is set before postDocument() so that the rebuilt document and the screen carry the same
// number. The store calls this inside its transaction, so a dialog here would hold that
// transaction open.
PostedDocument DocumentWindow::postUnder(qint64 docNo)
{
    if (auto* box = findChild<QLineEdit*>(QStringLiteral("DocNo")))
        box->setText(QString::number(docNo));
    PostedDocument doc = postDocument();
    doc.tranNo = 0;
    return doc;
}

// Replaces only the grid's lines, with the stored rows and their keys. A window without a line
// model has nothing to refresh and counts as successful.
bool DocumentWindow::showSavedLines(qint64 tranNo)
{
    if (!m_lineModel)
        return true;
    // Unread, the document stays saved; it is only not printed from here.
    const std::optional<LoadedDocument> doc = readDocument(tranNo);
    if (!doc)
        return false;
    m_lineModel->load(doc->lines, m_params.lines.keyColumn, 0);
    return true;
}

// Each case reaches NewRecord(), directly or through the timer it arms; a new case must do so too,
// or the buttons stay disabled.
void DocumentWindow::afterSave(int action)
{
    switch (action) {
    case PrintDocument:
        if (m_params.printLater) {
            m_printAction = PrintDocument;
            m_printTimer->arm();
            break;
        }
        printDocument();
        NewRecord();
        break;
    case PrintVoucher:
        m_printAction = PrintVoucher;
        m_printTimer->arm();
        break;
    case Convert:
        m_convertTimer->arm();
        break;
    default:
        NewRecord();
        break;
    }
}

// An empty name, or one no child carries, leaves the focus where it is.
void DocumentWindow::focusControl(const QString& objectName)
{
    if (objectName.isEmpty())
        return;
    if (auto* w = findChild<QWidget*>(objectName))
        w->setFocus(Qt::OtherFocusReason);
}

void DocumentWindow::addClicked()
{
    if (AddMode) {
        Msg::info(this, QStringLiteral("Cannot Add"),
                  QStringLiteral("You have already been adding a new record. To clear the changes, click on "
                                 "CANCEL button."));
        return;
    }
    NewRecord();
}

// For an edited document this reads the stored rows again and renews the fingerprint, so it also
// picks up another user's changes after a save was refused because of them.
void DocumentWindow::cancelClicked()
{
    if (AddMode) {
        NewRecord();
        return;
    }
    // The document this window loaded, whatever another window has put in LedgerRef since.
    openDocument(m_tranNo);
}

void DocumentWindow::deleteClicked()
{
    if (AddMode) {
        Msg::info(this, NoRecordTitle, QStringLiteral("Select a record to be deleted."));
        return;
    }
    try {
        if (m_store.isEmpty()) {
            Msg::info(this, NoRecordTitle, QStringLiteral("There is no record to be deleted."));
            return;
        }
    } catch (const DbError& e) {
        Msg::info(this, CannotDelete, e.text());
        return;
    }
    try {
        // Run before the confirmation, so the user is not asked to confirm a deletion that would
        // be refused anyway.
        const ValidationChain guard = deleteChecks();
        if (!guard.run({[this](const Refusal& r) { Msg::info(this, r.title, r.message); },
                        [this](const Refusal& r) { return Msg::yesNo(this, r.title, r.message); }}))
            return;
    } catch (const DbError& e) {
        Msg::info(this, CannotDelete, e.text());
        return;
    }
    // m_docNo is the number as opened, so the question names the stored document even if the
    // number box has been retyped.
    const QString question =
        QStringLiteral("Are you sure, you want to delete this transaction, Serial No. ") +
        QString::number(m_docNo) +
        QStringLiteral(
            "? Deleting this transaction will remove all the ledger entries in accounts relating to "
            "this transaction.");
    if (!Msg::yesNo(this, QStringLiteral("Delete Confirmation"), question))
        return;
    try {
        // opened() lets the store refuse when another user changed the document while the question
        // was on screen.
        m_store.remove(m_tranNo, opened(), deleteLinked());
    } catch (const DocumentError& e) {
        Msg::info(this, CannotDelete, e.text());
        return;
    } catch (const DbError& e) {
        Msg::info(this, CannotDelete, e.text());
        return;
    }
    NewRecord();
}

void DocumentWindow::browse(bool forward)
{
    std::optional<qint64> target;
    try {
        if (m_store.isEmpty())
            return;
        if (!Rights::check(m_ctx, m_params.browseRight, this))
            return;
        if (AddMode && forward) {
            Msg::info(this, QStringLiteral("Last Record"),
                      QStringLiteral("You have aleady been on the last record."));
            return;
        }
        // From a new document "<<" opens the highest number of the year; the ends stay put.
        if (!AddMode)
            target = forward ? m_store.next(m_tranNo) : m_store.previous(m_tranNo);
        // Also reached when the current document is no longer in the store: next() and previous()
        // then give nullopt, and the last document opens instead.
        if (!target)
            target = m_store.last();
    } catch (const DbError& e) {
        Msg::info(this, CannotOpen, e.text());
        return;
    }
    if (!target)
        return;
    m_ctx.LedgerRef = *target;
    m_ctx.LOpen = true;
    openDocument(*target);
}

// LastSavedTranNo follows saves and the document requested at start, not browsing. With neither it
// is still 0, the case NotFoundText is worded for.
void DocumentWindow::retrieveClicked()
{
    try {
        if (m_store.isEmpty())
            return;
    } catch (const DbError& e) {
        Msg::info(this, CannotOpen, e.text());
        return;
    }
    m_ctx.LedgerRef = LastSavedTranNo;
    openDocument(LastSavedTranNo);
}

void DocumentWindow::showFind()
{
    if (!m_params.find)
        return;
    FindWindow find(*m_params.find, m_ctx, *this, this);
    find.exec();
}

void DocumentWindow::closeEvent(QCloseEvent* event)
{
    unload();
    QWidget::closeEvent(event);
}

// Must run only once: closing and destruction both call it, and a second run could wipe a
// LedgerRef that another window has set in between.
void DocumentWindow::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Ends any editing in the focused control while the child widgets still exist.
    if (QWidget* focus = QApplication::focusWidget(); focus && isAncestorOf(focus))
        focus->clearFocus();
    // A print or conversion still waiting is dropped when the window closes.
    m_printTimer->disarm();
    m_convertTimer->disarm();
    m_ctx.LedgerRef = 0;
    AppContext::arm(m_ctx.TodayTimer);
}

void DocumentWindow::readAheadLine(const QString& itemCode, const QDate& date,
                                   const QVariant& locationId) const
{
    // Comes first so that the document's own read-ahead, if still due, is started before the
    // line's. A null location is passed as 0.
    readAheadDocument(date);
    if (m_ctx.AppConn && AddMode)
        SaveReadAhead::stockLine(*m_ctx.AppConn, {m_ctx.FYID, m_params.tranType, date, itemCode.trimmed(),
                                                  locationId.isNull() ? 0 : locationId.toInt()});
}

namespace {

// An account code as a box holds it; 0 for none.
qint64 accountCode(const QString& text)
{
    // " 1201 " gives 1201; "12a" or an empty box gives 0.
    bool isCode = false;
    const qint64 code = text.trimmed().toLongLong(&isCode);
    return isCode ? code : 0;
}

} // namespace

// Does nothing until readAheadDocument() has run with a valid date for this new document.
void DocumentWindow::readAheadAccount(const QString& accCode, const QDate& date) const
{
    if (m_ctx.AppConn && AddMode && m_documentReadAhead)
        SaveReadAhead::accountLine(*m_ctx.AppConn,
                                   {m_ctx.FYID, m_params.tranType, date, accountCode(accCode)});
}

void DocumentWindow::readAheadParty(const QString& partyCode, const QDate& date) const
{
    // Has to precede the account call, which is skipped while m_documentReadAhead is false.
    readAheadDocument(date);
    readAheadAccount(partyCode, date);
    if (m_ctx.AppConn && AddMode)
        SaveReadAhead::party(*m_ctx.AppConn, {m_ctx.FYID, m_params.tranType, date, accountCode(partyCode)});
}

// Runs once for each new document, as NewRecord() resets the flag. An invalid date leaves the flag
// unset, so a later call with a valid one still gets through.
void DocumentWindow::readAheadDocument(const QDate& date) const
{
    if (m_ctx.AppConn && AddMode && !m_documentReadAhead && date.isValid()) {
        // Set before the loop below, because readAheadAccount() tests it and would otherwise skip
        // every account.
        m_documentReadAhead = true;
        SaveReadAhead::document(*m_ctx.AppConn, {m_ctx.FYID, m_params.tranType, date});
        for (const QString& account : ownAccounts())
            readAheadAccount(account, date);
    }
}
