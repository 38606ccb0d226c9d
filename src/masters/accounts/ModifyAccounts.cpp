/*
 * Drives a three-level editor in which a lower list is read by the code shown in the frame above
 * it. Choosing a main type runs showMainType, mainCodeChanged, showSubType, subCodeChanged,
 * loadAccounts and showAccount in that order, so a change at the top refreshes the levels below.
 * Adding on one level locks the other two until Save or Cancel, which leave adding mode first and
 * then read the list again. Main type names are the exception to row-by-row saving: they collect
 * in m_mainRows and are written together. A write that fails inside guarded leaves the level as it
 * was, still holding what was typed.
 */
#include "masters/accounts/ModifyAccounts.h"

#include "data/Database.h"
#include "masters/accounts/AccList.h"
#include "masters/accounts/ChartofAccounts.h"
#include "masters/common/ChartChecks.h"
#include "masters/common/ChartLevelFrame.h"
#include "masters/common/DbGuard.h"
#include "shell/AppContext.h"
#include "shell/WindowHost.h"
#include "ui/Dialogs.h"
#include "ui/MatchCombo.h"

#include <QApplication>
#include <QEvent>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString CannotSave = QStringLiteral("Cannot Save");
const QString CannotDelete = QStringLiteral("Cannot Delete");
const QString AddFirst = QStringLiteral("Click on Add Button before adding record.");

// Keys are compared in this text form, so a number read from the database matches the same code
// taken from a box.
QString str(const QVariant& v)
{
    return ChartLevelBinding::asText(v);
}

} // namespace

// The frames are built and bound before the first load, because loading the main types goes on to
// fill both lower levels.
ModifyAccounts::ModifyAccounts(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("ModifyAccounts"));
    setWindowTitle(QStringLiteral("Chart of Accounts"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* heading = Dialogs::heading(QStringLiteral("CHART OF ACCOUNTS"), this);
    heading->setAlignment(Qt::AlignCenter);

    m_l1 = new ChartLevelFrame({QStringLiteral("Main Account Types"),
                                ChartLevelNames::numbered(1, "MainCode", "CatCodeTxt", "PrintBttn"),
                                QStringLiteral("Main Type Code"), QStringLiteral("Main Account Type")},
                               this);
    m_fs = new MatchCombo(m_l1);
    m_fs->setObjectName(QStringLiteral("FSList"));
    // addMainType enables this box, and Save, Cancel and selectAccount disable it again. An
    // existing main type therefore keeps the component it was created with.
    m_fs->setEnabled(false);
    m_l1->formLayout()->addRow(QStringLiteral("Financial Statements Component"), m_fs);

    m_l2 = new ChartLevelFrame({QStringLiteral("Sub Account Types"),
                                ChartLevelNames::numbered(2, "SubCode", "SubCatCodeTxt", "PrintBttn"),
                                QStringLiteral("Sub Account Code"), QStringLiteral("Sub Account Type")},
                               this);

    m_l3 =
        new ChartLevelFrame({QStringLiteral("List of Accounts"),
                             ChartLevelNames::numbered(3, "AccCode", "AccCodeTxt", "PrintBttn", "FindBttn"),
                             QStringLiteral("Account Code"), QStringLiteral("Account Name")},
                            this);
    // Being a child of the account frame, the label is disabled together with it, which
    // eventFilter relies on.
    m_detail = new QLabel(m_l3);
    m_detail->setObjectName(QStringLiteral("DetailLbl"));
    m_detail->setStyleSheet(QStringLiteral("color: blue; text-decoration: underline;"));
    m_detail->setCursor(Qt::PointingHandCursor);
    m_detail->hide();
    // A plain label has no clicked signal, so the click is caught in eventFilter.
    m_detail->installEventFilter(this);
    m_hint = new QLabel(
        QStringLiteral("Press:  Ctrl+N to add new account, Ctrl+S to save changes and ESC to cancel changes"),
        m_l3);
    m_hint->setObjectName(QStringLiteral("SCFrame"));
    m_l3->extraLayout()->addWidget(m_detail);
    m_l3->extraLayout()->addWidget(m_hint);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(heading);
    outer->addWidget(m_l1);
    outer->addWidget(m_l2);
    outer->addWidget(m_l3);
    resize(720, 640);

    // The main level keeps its own rows and index instead of a ChartLevelBinding, since its rows
    // also carry names that are not saved yet. A key that matches no row leaves m_mainCur as it
    // was.
    connect(m_l1, &ChartLevelFrame::rowChosen, this, [this](const QVariant& key) {
        for (int i = 0; i < m_mainRows.size(); ++i)
            if (str(m_mainRows[i].typeId) == str(key))
                m_mainCur = i;
        showMainType();
    });
    connect(m_l1, &ChartLevelFrame::nameEdited, this, [this](const QString& text) {
        // Renames of existing main types are held until Save writes them all.
        if (m_l1->isAdding() || m_mainCur < 0 || m_mainCur >= m_mainRows.size())
            return;
        // The typed name goes into the held row as well as the list, so moving to another main
        // type and back shows it again rather than the stored one.
        m_mainRows[m_mainCur].name = text;
        m_mainRows[m_mainCur].renamed = true;
        m_l1->setRowText(m_mainRows[m_mainCur].typeId, text);
    });
    connect(m_fs, &QComboBox::editTextChanged, this, &ModifyAccounts::componentChosen);
    m_l1->connectEdits(this, &ModifyAccounts::addMainType, &ModifyAccounts::saveMainType,
                       &ModifyAccounts::cancelMainType, &ModifyAccounts::deleteMainType);
    connect(m_l1, &ChartLevelFrame::chartRequested, this, [this] { printChart(0); });

    m_subs.bind(m_l2, this, [this] { showSubType(); });
    m_l2->connectEdits(this, &ModifyAccounts::addSubType, &ModifyAccounts::saveSubType,
                       &ModifyAccounts::cancelSubType, &ModifyAccounts::deleteSubType);
    connect(m_l2, &ChartLevelFrame::chartRequested, this, [this] { printChart(1); });

    m_accounts.bind(m_l3, this, [this] { showAccount(); });
    m_l3->connectEdits(this, &ModifyAccounts::addAccount, &ModifyAccounts::saveAccount,
                       &ModifyAccounts::cancelAccount, &ModifyAccounts::deleteAccount);
    connect(m_l3, &ChartLevelFrame::chartRequested, this, [this] { printChart(2); });
    connect(m_l3, &ChartLevelFrame::findRequested, this, &ModifyAccounts::openFinder);
    m_l3->bindEditKeys(this);

    guarded([this] {
        m_fs->setRows(ChartAccounts::components(db()), QStringLiteral("NatureID"),
                      QStringLiteral("AccNatureTop"));
        loadMainTypes();
    });
    // These stand outside guarded and so run even if the first read failed; the frames are then
    // enabled by whatever rows were loaded.
    enableSubTypes();
    enableAccounts();
}

const Database& ModifyAccounts::db() const
{
    // AppConn must be set before the dialog is created, because the constructor already reads
    // through it.
    return *m_ctx.AppConn;
}

// False means the work did not complete. Callers that would go on to leave adding mode test for it
// and return first, so the user can try again.
bool ModifyAccounts::guarded(const std::function<void()>& work)
{
    return DbGuard::run(this, QStringLiteral("Chart of Accounts"), work);
}

// Text that is no number converts to 0 and falls to the default, so an empty code has no window.
// For example, "120" gives ModifyCustomers and "130" gives an empty name.
QString ModifyAccounts::detailsWindow(const QVariant& typeId)
{
    switch (str(typeId).toInt()) {
    case 110:
        return QStringLiteral("ModifyBanks");
    case 120:
        return QStringLiteral("ModifyCustomers");
    case 210:
        return QStringLiteral("ModifySuppliers");
    default:
        return {};
    }
}

// Keep these cases the same as in detailsWindow: the caption decides whether the link is shown,
// the window name whether a click on it does anything.
QString ModifyAccounts::detailsCaption(const QVariant& typeId)
{
    switch (str(typeId).toInt()) {
    case 110:
        return QStringLiteral("Click Here to Record Details of Bank Accounts ....");
    case 120:
        return QStringLiteral("Click Here to Record Details of Customers ....");
    case 210:
        return QStringLiteral("Click Here to Record Details of Suppliers / Vendors ....");
    default:
        return {};
    }
}

// ---------------------------------------------------------------- reading and showing

void ModifyAccounts::loadMainTypes(const QVariant& select)
{
    const Recordset rs = ChartAccounts::mainTypes(db());
    // Reading again drops every rename not yet saved, because the flags live in these rows.
    // Callers that want to keep them must write them first.
    m_mainRows.clear();
    for (int i = 0; i < rs.recordCount(); ++i)
        m_mainRows.append({rs.value(i, QStringLiteral("TypeID")), str(rs.value(i, QStringLiteral("Type"))),
                           rs.value(i, QStringLiteral("NatureID"))});
    m_l1->setRows(ChartLevelBinding::listRows(rs, QStringLiteral("TypeID"), QStringLiteral("Type")));
    // The first row is the fallback, and the loop below replaces it when `select` is found. With
    // rows 110, 120 and 210, a `select` of 120 gives index 1; a code that is no longer there
    // leaves index 0, and an empty table leaves -1.
    m_mainCur = m_mainRows.isEmpty() ? -1 : 0;
    for (int i = 0; select.isValid() && i < m_mainRows.size(); ++i)
        if (str(m_mainRows[i].typeId) == str(select))
            m_mainCur = i;
    m_l1->selectKey(m_mainCur >= 0 ? m_mainRows[m_mainCur].typeId : QVariant());
    showMainType();
}

// Name and component come from the held row, not from the database, so an unsaved rename is
// displayed. Without a current row the three boxes are blanked and the lower levels follow the
// empty code.
void ModifyAccounts::showMainType()
{
    const bool has = m_mainCur >= 0 && m_mainCur < m_mainRows.size();
    m_l1->setCode(has ? str(m_mainRows[m_mainCur].typeId) : QString());
    m_l1->setName(has ? m_mainRows[m_mainCur].name : QString());
    m_fs->setCurrentId(has ? m_mainRows[m_mainCur].natureId : QVariant());
    mainCodeChanged();
}

// Brings both lower levels in line with the main code now in the box, whether it came from a
// chosen row or was generated for a new type.
void ModifyAccounts::mainCodeChanged()
{
    const QString code = m_l1->code();
    Recordset subs;
    if (!code.isEmpty()) {
        subs = ChartAccounts::subTypes(db(), code);
        setDetailLink(code);
    } else {
        // An empty box is passed on as a null key rather than as empty text.
        subs = ChartAccounts::subTypes(db(), QVariant());
    }
    m_subs.load(std::move(subs));
    showSubType();
    enableSubTypes();
    enableAccounts();
    // enableSubTypes counts adding as a reason to enable the frame, so it has to be locked again
    // after that call: a main type that is not saved yet has no row for sub types to belong to.
    if (m_l1->isAdding())
        m_l2->setEnabled(false);
}

// Reads under the main code on display, so the main level must be shown before this is called.
// Main type renames still held are not touched.
void ModifyAccounts::loadSubTypes(const QVariant& select)
{
    m_subs.load(ChartAccounts::subTypes(db(), m_l1->code()), select);
    showSubType();
}

void ModifyAccounts::showSubType()
{
    // showCurrent comes first because subCodeChanged reads the accounts by the code it puts into
    // the box.
    m_subs.showCurrent();
    subCodeChanged();
}

// Also called by addSubType, where the code in the box is a new one, so that the accounts of the
// previously chosen sub type do not stay on display.
void ModifyAccounts::subCodeChanged()
{
    loadAccounts();
    enableAccounts();
}

void ModifyAccounts::loadAccounts(const QVariant& select)
{
    m_accounts.load(ChartAccounts::accounts(db(), m_l2->code()), select);
    showAccount();
}

// Besides filling the boxes, this copies the party columns of the account into m_held. The dialog
// has no boxes for them, and saveAccount hands them back so that renaming an account here does not
// blank its party details.
void ModifyAccounts::showAccount()
{
    m_accounts.showCurrent();
    const bool has = m_accounts.onRow();
    const Recordset& rs = m_accounts.rows();
    // Cleared even when there is no row, or the details of the last account would stay behind.
    m_held.clear();
    if (has)
        for (const QString& c : ChartAccounts::partyColumns())
            m_held.insert(c, rs.value(c));
    // The row test comes first, so the column is read only when there is a current row. Any value
    // other than 0 makes saveAccount and deleteAccount refuse the account.
    m_heldDefault = has && rs.value(QStringLiteral("Default")).toInt() != 0;
}

void ModifyAccounts::enableSubTypes()
{
    m_l2->setEnabled(!m_mainRows.isEmpty() || m_l1->isAdding());
}

// An account needs a sub type to belong to, so the frame follows the number of sub type rows.
// Adding on another level is not considered here; callers that add must lock the frame after this
// has run.
void ModifyAccounts::enableAccounts()
{
    const bool any = m_subs.rows().recordCount() > 0;
    m_l3->setEnabled(any);
    m_hint->setVisible(any);
}

void ModifyAccounts::setDetailLink(const QString& typeId)
{
    const QString caption = detailsCaption(typeId);
    m_detail->setText(caption);
    m_detail->setVisible(!caption.isEmpty());
}

// Collects the held renames, leaving out `except`. With 110 and 120 renamed and 120 about to be
// deleted, the result holds 110 alone, so the deleted type is not written to.
QList<ChartAccounts::MainTypeChange> ModifyAccounts::pendingRenames(const QVariant& except) const
{
    QList<ChartAccounts::MainTypeChange> out;
    for (const MainRow& r : m_mainRows)
        if (r.renamed && str(r.typeId) != str(except))
            out.append({r.typeId, r.name, r.natureId});
    return out;
}

// ---------------------------------------------------------------- main types

void ModifyAccounts::addMainType()
{
    // Stays null until componentChosen finds a match, so the component of an earlier add cannot be
    // carried over.
    m_newNature = {};
    m_l1->beginAdding();
    {
        // Adding mode is already on, so without the blocker clearing the box would run
        // componentChosen and its queries.
        const QSignalBlocker block(m_fs);
        m_fs->setCurrentId({});
    }
    guarded([this] { mainCodeChanged(); });
    // Both locks must follow mainCodeChanged, which enables the frames according to the rows it
    // finds.
    m_l2->setEnabled(false);
    m_l3->setEnabled(false);
    m_fs->setEnabled(true);
    m_fs->setFocus();
}

// Runs on each change of the box's text, typed or set by code. Outside adding mode the box merely
// displays the current type's component, and the generated code must not replace that type's code.
void ModifyAccounts::componentChosen()
{
    if (!m_l1->isAdding())
        return;
    const QVariant nature = m_fs->matchedId();
    m_newNature = nature;
    guarded([&] {
        // Text that matches no component blanks the code, and saveMainType refuses an empty code.
        // Changing the component while adding generates a code afresh.
        m_l1->setCode(nature.isNull() ? QString() : ChartAccounts::nextMainTypeCode(db(), nature.toInt()));
        mainCodeChanged();
    });
}

// Writes the new main type, if there is one, together with the renames held for other rows. The
// checks come first, and nothing is changed in the dialog until the write has succeeded.
void ModifyAccounts::saveMainType()
{
    const bool adding = m_l1->isAdding();
    const QString code = m_l1->code();
    QWidget* name = m_l1->nameBox();
    const QList<ChartCheck> checks = {
        {[&] { return m_mainRows.isEmpty() && !adding; }, CannotSave, AddFirst, name},
        {[&] { return code.isEmpty(); }, CannotSave,
         QStringLiteral("Select correct financial statements component to save or you may have added maximum "
                        "number of account types in the selected component."),
         m_fs},
        {[&] { return m_l1->name().isEmpty(); }, CannotSave,
         QStringLiteral("Enter main account type to save."), name},
        // Only where the ranges of two groups meet can a new code be taken already.
        {[&] { return adding && ChartAccounts::mainTypeExists(db(), code); }, CannotSave,
         [&] { return QStringLiteral("The main account type code %1 is already in use.").arg(code); }, m_fs},
    };
    // One of the checks queries the database, so they run inside guarded. If that query fails,
    // `passed` is still false and the save stops.
    bool passed = false;
    guarded([&] { passed = ChartChecks::pass(this, checks); });
    if (!passed)
        return;
    const bool saved = guarded([&] {
        QList<ChartAccounts::MainTypeChange> renames = pendingRenames();
        if (adding) {
            const ChartAccounts::MainTypeChange added{code, m_l1->name(), m_newNature};
            ChartAccounts::saveMainTypes(db(), &added, renames);
        } else {
            // The current type is added to the list unless pendingRenames has already put it
            // there, which keeps it from being written twice. With 110 renamed and an untouched
            // 120 current, two entries are saved: 110 and 120.
            if (m_mainCur >= 0 && !m_mainRows[m_mainCur].renamed)
                renames.append({m_mainRows[m_mainCur].typeId, m_l1->name(), {}});
            ChartAccounts::saveMainTypes(db(), nullptr, renames);
        }
    });
    if (!saved)
        return;
    // Adding mode must end before the reload. Otherwise filling the component box would set off
    // componentChosen, which would put a newly generated code over the one being shown.
    m_l1->setAdding(false);
    m_fs->setEnabled(false);
    guarded([&] { loadMainTypes(code); });
    enableSubTypes();
    enableAccounts();
    m_l1->list()->setFocus();
}

// Drops the new type and also the unsaved renames of other main types, since the whole list is
// read again from the database.
void ModifyAccounts::cancelMainType()
{
    const bool adding = m_l1->isAdding();
    if (m_mainRows.isEmpty() && !adding)
        return;
    const QString code = m_l1->code();
    m_l1->setAdding(false);
    m_fs->setEnabled(false);
    // A cancelled new code is not in the table, so the reload then falls back to the first row;
    // otherwise the same main type stays current. The code was taken beforehand because loading
    // rewrites the box.
    guarded([&] { loadMainTypes(adding ? QVariant() : QVariant(code)); });
    enableSubTypes();
    enableAccounts();
    m_l1->list()->setFocus();
}

// The guards run from cheap to costly: an empty list and a built-in type are settled before the
// database is asked for sub types.
void ModifyAccounts::deleteMainType()
{
    const QString code = m_l1->code();
    const QList<ChartCheck> guards = {
        {[&] { return m_mainRows.isEmpty(); }, QStringLiteral("No Main Account Type"),
         QStringLiteral("There is no main account type to be deleted.")},
        {[&] { return ChartAccounts::isBuiltInType(code); }, CannotDelete,
         QStringLiteral("This account type cannot be deleted.")},
        {[&] { return ChartAccounts::hasSubTypes(db(), code); }, CannotDelete,
         QStringLiteral(
             "There have been sub account types present in this main account type. Delete them before "
             "deleting it.")},
    };
    // Remains false if a guard's query fails, so an error counts as no confirmation.
    bool confirmed = false;
    guarded([&] {
        confirmed = ChartChecks::confirmDelete(
            this, guards,
            QStringLiteral("Are you sure, you want to delete this selected main account type?"));
    });
    if (!confirmed)
        return;
    guarded([&] {
        // The other held renames are written along with the removal, because the reload that
        // follows would lose them. Both share one guarded call: if the removal fails, the list is
        // not reloaded and the renames are still held.
        ChartAccounts::removeMainType(db(), code, pendingRenames(code));
        loadMainTypes();
    });
    enableSubTypes();
    enableAccounts();
}

// ---------------------------------------------------------------- sub types

void ModifyAccounts::addSubType()
{
    // The code is fetched before adding mode begins, so a failed read leaves the dialog unchanged.
    // When no code is left, an empty one reaches saveSubType, which refuses it.
    QString code;
    if (!guarded([&] { code = ChartAccounts::nextSubTypeCode(db(), m_l1->code()); }))
        return;
    m_l2->beginAdding(code);
    guarded([this] { subCodeChanged(); });
    // Locking the main level keeps its code fixed, which saveSubType stores as the parent of the
    // new sub type.
    m_l1->setEnabled(false);
    // Follows subCodeChanged, since enableAccounts would enable the frame again while other sub
    // types exist.
    m_l3->setEnabled(false);
    m_l2->nameBox()->setFocus();
}

void ModifyAccounts::saveSubType()
{
    const bool adding = m_l2->isAdding();
    const QString code = m_l2->code();
    QWidget* name = m_l2->nameBox();
    const QList<ChartCheck> checks = {
        {[&] { return m_subs.rows().isEmpty() && !adding; }, CannotSave, AddFirst, name},
        {[&] { return code.isEmpty(); }, CannotSave,
         QStringLiteral(
             "You have added maximum number of sub account types in the selected main account type."),
         name},
        {[&] { return m_l2->name().isEmpty(); }, CannotSave,
         QStringLiteral("Enter sub account type to save."), name},
    };
    // These checks look at values already in memory, so unlike those of saveMainType they need no
    // guarded call.
    if (!ChartChecks::pass(this, checks))
        return;
    if (!guarded([&] { ChartAccounts::saveSubType(db(), adding, code, m_l2->name(), m_l1->code()); }))
        return;
    m_l2->setAdding(false);
    // The account frame is not enabled here but by enableAccounts after the reload, once the new
    // sub type is among the rows.
    m_l1->setEnabled(true);
    // Only the sub level and the accounts are read again, so main type renames still waiting in
    // m_mainRows survive.
    guarded([&] { loadSubTypes(code); });
    enableAccounts();
    m_l2->list()->setFocus();
}

void ModifyAccounts::cancelSubType()
{
    const bool adding = m_l2->isAdding();
    if (m_subs.rows().isEmpty() && !adding)
        return;
    const QString code = m_l2->code();
    m_l2->setAdding(false);
    m_l1->setEnabled(true);
    // Cancelling an add goes back to the first row, cancelling an edit to the same sub type with
    // its stored name.
    guarded([&] { loadSubTypes(adding ? QVariant() : QVariant(code)); });
    enableAccounts();
    m_l2->list()->setFocus();
}

void ModifyAccounts::deleteSubType()
{
    const QString code = m_l2->code();
    const QList<ChartCheck> guards = {
        {[&] { return m_subs.rows().isEmpty(); }, QStringLiteral("No Sub Account Type"),
         QStringLiteral("There is no sub account type to be deleted.")},
        {[&] { return ChartAccounts::hasAccounts(db(), code); }, CannotDelete,
         QStringLiteral(
             "There have been accounts present in this sub account type. Delete them before deleting "
             "it.")},
    };
    bool confirmed = false;
    guarded([&] {
        confirmed = ChartChecks::confirmDelete(
            this, guards, QStringLiteral("Are you sure, you want to delete this selected sub account type?"));
    });
    if (!confirmed)
        return;
    guarded([&] {
        ChartAccounts::removeSubType(db(), code);
        // Inside the same guarded call as the removal, so a failed delete leaves the current row
        // and lists in place.
        loadSubTypes();
    });
    enableAccounts();
}

// ---------------------------------------------------------------- accounts

void ModifyAccounts::addAccount()
{
    QString code;
    if (!guarded([&] { code = ChartAccounts::nextAccountCode(db(), m_l2->code()); }))
        return;
    m_l3->beginAdding(code);
    // A new account holds no party details and is never a default account.
    m_held.clear();
    m_heldDefault = false;
    // The new code was generated under the current sub type, and saveAccount reads both parent
    // codes from the boxes. Locking the two levels keeps these in agreement until the add ends.
    m_l1->setEnabled(false);
    m_l2->setEnabled(false);
    m_l3->nameBox()->setFocus();
}

// An edit and an add take the same path, with `adding` telling the database layer which it is. For
// an add, addAccount has cleared the default mark, so the last check cannot stop it.
void ModifyAccounts::saveAccount()
{
    const bool adding = m_l3->isAdding();
    const QString code = m_l3->code();
    QWidget* name = m_l3->nameBox();
    const QList<ChartCheck> checks = {
        {[&] { return m_accounts.rows().isEmpty() && !adding; }, CannotSave, AddFirst},
        {[&] { return code.isEmpty(); }, CannotSave,
         QStringLiteral("You have added maximum number of accounts in the selected sub account type."), name},
        {[&] { return m_l3->name().isEmpty(); }, CannotSave, QStringLiteral("Enter account name to save."),
         name},
        {[&] { return m_heldDefault; }, CannotSave,
         QStringLiteral("This is a default account. You cannot edit it."), name},
    };
    if (!ChartChecks::pass(this, checks))
        return;
    // m_held supplies the party columns: those read by showAccount for an existing account, none
    // for a new one.
    const QVariantList values =
        ChartAccounts::accountValues(code, m_l3->name(), m_l1->code(), m_l2->code(), m_held);
    if (!guarded([&] { ChartAccounts::saveAccount(db(), adding, values); }))
        return;
    m_l3->setAdding(false);
    m_l1->setEnabled(true);
    m_l2->setEnabled(true);
    guarded([&] { loadAccounts(code); });
    // Focus goes to Add, not to the list as on the other levels, so several accounts can be
    // entered in a row.
    m_l3->addButton()->setFocus();
}

void ModifyAccounts::cancelAccount()
{
    const bool adding = m_l3->isAdding();
    if (m_accounts.rows().isEmpty() && !adding)
        return;
    const QString code = m_l3->code();
    m_l3->setAdding(false);
    m_l1->setEnabled(true);
    m_l2->setEnabled(true);
    // The reload also restores m_held and m_heldDefault through showAccount, which addAccount had
    // cleared.
    guarded([&] { loadAccounts(adding ? QVariant() : QVariant(code)); });
    m_l3->list()->setFocus();
}

void ModifyAccounts::deleteAccount()
{
    const QString code = m_l3->code();
    // Taken from the row as read, not from the name box, so the messages show the stored name even
    // if the box was edited.
    const QString name = m_accounts.text(QStringLiteral("AccName"));
    const QList<ChartCheck> guards = {
        {[&] { return m_accounts.rows().isEmpty(); }, QStringLiteral("No Account Found"),
         QStringLiteral("There is no account to be deleted.")},
        {[&] { return m_heldDefault; }, CannotDelete,
         QStringLiteral("This is a default account. You cannot delete it.")},
        {[&] { return ChartAccounts::hasLedgerLines(db(), code); }, CannotDelete,
         QStringLiteral("There have been ledger entries recorded for the selected account, ") + name + u'.'},
    };
    bool confirmed = false;
    guarded([&] {
        confirmed = ChartChecks::confirmDelete(
            this, guards,
            QStringLiteral("Are you sure, you want to delete this selected account, ") + name + u'?');
    });
    if (!confirmed)
        return;
    // Without a code to select, the first remaining account becomes current after the removal.
    guarded([&] {
        ChartAccounts::removeAccount(db(), code);
        loadAccounts();
    });
}

// ---------------------------------------------------------------- links, finder, chart, closing

bool ModifyAccounts::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_detail && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Like any control of a disabled frame, the link does nothing then (for one, while
        // another level is adding).
        if (m_detail->isEnabled())
            openDetails();
        // The release counts as handled even when the link is disabled, so the label does not
        // process it further.
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void ModifyAccounts::openDetails()
{
    const QString target = detailsWindow(m_l1->code());
    if (target.isEmpty())
        return;
    close();
    // The party editor comes up once this dialog's exec has returned, not inside it.
    WindowHost* host = m_ctx.Host;
    if (!host)
        return;
    // The host serves as the timer's context if it is a QObject, so the call is dropped should the
    // host be destroyed first; otherwise the application object stands in. The lambda captures the
    // host and the name but not this dialog, which may be gone by then.
    QObject* context = dynamic_cast<QObject*>(host);
    QTimer::singleShot(0, context ? context : qApp, [host, target] { host->bringUp(target); });
}

void ModifyAccounts::openFinder()
{
    m_ctx.CAType = 1;
    // The finder lives on the stack for the length of exec, and this dialog outlives it as the
    // target of selectAccount.
    ChartofAccounts finder(m_ctx, this, this);
    finder.exec();
}

// Adding mode ends on the three levels first, or the reload would lock the sub type frame and let
// componentChosen react. Any unsaved entry or rename is given up.
void ModifyAccounts::selectAccount(const QVariant& typeId, const QVariant& level2Id, const QVariant& accCode)
{
    m_l1->setAdding(false);
    m_l2->setAdding(false);
    m_l3->setAdding(false);
    m_fs->setEnabled(false);
    // The enable helpers below cover the two lower frames only, and addSubType or addAccount may
    // have locked this one.
    m_l1->setEnabled(true);
    guarded([&] {
        // The order is top down because each loader reads by the code shown above it. Loading the
        // main types first puts the first sub type and account on display, and the next two calls
        // replace those with the wanted ones.
        loadMainTypes(typeId);
        loadSubTypes(level2Id);
        loadAccounts(accCode);
    });
    enableSubTypes();
    enableAccounts();
}

// The level is 0 for the button of the main types, 1 for the sub types and 2 for the accounts.
// Both parent codes are passed whatever the level, leaving the choice to chartSelection.
void ModifyAccounts::printChart(int level)
{
    guarded([&] {
        AccList::print(m_ctx, ChartAccounts::chartSelection(level, m_l1->code(), m_l2->code()), this);
    });
}

void ModifyAccounts::done(int result)
{
    // Whatever was not saved is dropped; nothing is written here.
    m_l1->setAdding(false);
    m_l2->setAdding(false);
    m_l3->setAdding(false);
    // The timer is armed on each close, whether or not something was saved.
    AppContext::arm(m_ctx.AccTimer);
    QDialog::done(result);
}
