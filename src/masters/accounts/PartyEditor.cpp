/*
 * Runs a two-level dialog: types in the upper frame, the accounts of the current type and their
 * details in the lower one. Control flows downwards: loading the types shows the current one,
 * which loads its accounts, which in turn fills the detail boxes. A save gathers the boxes, runs
 * the checks, writes through ChartAccounts and then reads the rows back with the saved code
 * selected. Whether a frame is adding is kept in the frame itself, so handlers read it before they
 * clear it. The settings decide which boxes exist, and the pick-list pointers stay null unless
 * hasPickLists() holds.
 */
#include "masters/accounts/PartyEditor.h"

#include "data/Database.h"
#include "masters/accounts/AccList.h"
#include "masters/accounts/ChartAccounts.h"
#include "masters/accounts/ChartofAccounts.h"
#include "masters/common/ChartChecks.h"
#include "masters/common/ChartLevelFrame.h"
#include "masters/common/DbGuard.h"
#include "shell/AppContext.h"
#include "shell/Rights.h"
#include "shell/WindowHost.h"
#include "ui/Dialogs.h"
#include "ui/MatchCombo.h"
#include "ui/NumberFilter.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Rights of the windows behind the ".." buttons, as their menu entries check them.
constexpr int RegionsRight = 41;
constexpr int SectorsRight = 42;
constexpr int EmployeesRight = 43;

// Turns the rows of a pick list into the id and name pairs that MatchCombo::setRows is given, in
// the same order.
QList<QPair<QVariant, QString>> comboRows(const QList<RegionLists::Row>& rows)
{
    QList<QPair<QVariant, QString>> out;
    for (const auto& r : rows)
        out.append({r.id, r.name});
    return out;
}

// These two columns are shown through numberText, as plain digits; the other box columns go
// through asText.
bool isNumberColumn(const QString& column)
{
    return column == QLatin1String("CreditLimit") || column == QLatin1String("CreditTerms");
}

} // namespace

// Builds both frames and their boxes first, then connects them, and reads the database last,
// because loading the types runs straight through to filling the detail boxes.
PartyEditor::PartyEditor(const PartySettings& settings, AppContext& ctx, QWidget* parent)
    : QDialog(parent), m_s(settings), m_ctx(ctx)
{
    setObjectName(m_s.windowName);
    setWindowTitle(m_s.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* heading = Dialogs::heading(m_s.title, this);

    m_l2 = new ChartLevelFrame({m_s.typeFrame,
                                ChartLevelNames::numbered(2, "SubCode", "SubCatCodeTxt", "PrintBttn"),
                                QStringLiteral("Sub Type Code"), m_s.typeLabel},
                               this);
    m_l3 = new ChartLevelFrame(
        {m_s.accountFrame, ChartLevelNames::numbered(3, "AccCode", "AccCodeTxt", "PrintBttn", "FindBttn"),
         QStringLiteral("Account Code"), QStringLiteral("Account Name")},
        this);
    m_l3->codeBox()->setAlignment(Qt::AlignCenter);
    buildDetails();

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(heading);
    outer->addWidget(m_l2, 1);
    outer->addWidget(m_l3, 4);
    resize(820, 760);

    // showType queries the accounts of the chosen type, so the callback is guarded. The account
    // callback below needs no guard of its own: showAccount reads rows already loaded, and the sub
    // region query it can set off is guarded in regionChanged.
    m_types.bind(m_l2, this, [this] { guarded([this] { showType(); }); });
    m_l2->connectEdits(this, &PartyEditor::addType, &PartyEditor::saveType, &PartyEditor::cancelType,
                       &PartyEditor::deleteType);
    connect(m_l2, &ChartLevelFrame::chartRequested, this, [this] { printChart(1); });

    m_accounts.bind(m_l3, this, [this] { showAccount(); });
    m_l3->connectEdits(this, &PartyEditor::addAccount, &PartyEditor::saveAccount, &PartyEditor::cancelAccount,
                       &PartyEditor::deleteAccount);
    connect(m_l3, &ChartLevelFrame::chartRequested, this, [this] { printChart(2); });
    connect(m_l3, &ChartLevelFrame::findRequested, this, &PartyEditor::openFinder);
    m_l3->bindEditKeys(this);

    // The pick lists are filled before the types, since loadTypes ends in showAccount, which looks
    // up the account's ids in them. No region has been chosen at first, so the sub region list is
    // asked for every sub region.
    guarded([this] {
        if (m_s.hasPickLists()) {
            readRegions();
            readSubRegions();
            readSectors();
            readEmployees();
        }
        loadTypes();
    });
    // Repeated outside the guard: if a query above fails, showType may not have been reached, and
    // the account frame would keep its initial state.
    enableAccounts();
}

// Needs AppConn to be set before the editor is created, as the constructor already reads through
// it.
const Database& PartyEditor::db() const
{
    return *m_ctx.AppConn;
}

// Callers take false as failure and stop there, leaving the frames as they were. Calls can nest:
// readRegions runs guarded and may reach regionChanged, which guards its own query.
bool PartyEditor::guarded(const std::function<void()>& work)
{
    return DbGuard::run(this, m_s.caption, work);
}

// ---------------------------------------------------------------- detail boxes

void PartyEditor::buildDetails()
{
    // Makes one widget for each configured box, whether it is shown or not, and files it under its
    // AccBox index.
    for (const PartySettings::Box& box : m_s.boxes) {
        QWidget* w = nullptr;
        if (box.multiLine) {
            auto* edit = new QPlainTextEdit(m_l3);
            // Without this, Tab would put a tab character into the text instead of moving on to
            // the next field.
            edit->setTabChangesFocus(true);
            edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
            // Room for three lines of text plus 12 pixels for frame and margins.
            edit->setFixedHeight(edit->fontMetrics().lineSpacing() * 3 + 12);
            // A plain-text box has no maximum length of its own.
            const int max = box.maxLength;
            connect(edit, &QPlainTextEdit::textChanged, edit, [edit, max] {
                const QString t = edit->toPlainText();
                if (t.size() <= max)
                    return;
                // Setting the text would emit textChanged again and re-enter this handler. With a
                // limit of 100, a paste that makes 130 characters keeps the first 100 and puts the
                // cursor at the end.
                const QSignalBlocker block(edit);
                edit->setPlainText(t.left(max));
                edit->moveCursor(QTextCursor::End);
            });
            w = edit;
        } else {
            auto* edit = new QLineEdit(m_l3);
            edit->setMaxLength(box.maxLength);
            edit->setAlignment(box.align | Qt::AlignVCenter);
            if (box.numberKeys)
                NumberFilter::install(edit, {});
            w = edit;
        }
        w->setObjectName(QStringLiteral("AccBox%1").arg(box.index));
        // The filter selects a box's text when it gains focus and, for banks, follows the keys
        // released in the two boxes that form the account's name.
        w->installEventFilter(this);
        // A box without a label is hidden but takes part in everything else: showAccount fills it
        // and accountInput reads it, so its value still goes along with a save.
        if (box.label.isEmpty())
            w->hide();
        // Boxes may come in any order and leave gaps. If the first has index 4, the list grows to
        // five entries with 0 to 3 null, and accBox returns null for those.
        while (m_boxes.size() <= box.index)
            m_boxes.append(nullptr);
        m_boxes[box.index] = w;
    }

    // Stays hidden; it carries the row's Default flag from showAccount to accountInput, where the
    // save checks pick it up.
    m_default = new QCheckBox(m_l3);
    m_default->setObjectName(QStringLiteral("AccDefault"));
    m_default->hide();

    // The button pointer is written only when a button name is given, which is why the sub region
    // list can pass nullptr for it.
    auto pickList = [this](const QString& name, const QString& buttonName, QPushButton** button) {
        auto* combo = new MatchCombo(m_l3);
        combo->setObjectName(name);
        if (!buttonName.isEmpty()) {
            *button = new QPushButton(QStringLiteral(".."), m_l3);
            (*button)->setObjectName(buttonName);
            (*button)->setAutoDefault(false);
            (*button)->setFixedWidth((*button)->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 12);
        }
        return combo;
    };
    if (m_s.hasPickLists()) {
        m_region = pickList(QStringLiteral("RegionList1"), QStringLiteral("RegionBttn"), &m_regionBttn);
        m_subRegion = pickList(QStringLiteral("RegionList2"), {}, nullptr);
        m_sector = pickList(QStringLiteral("SectorList"), QStringLiteral("SectorBttn"), &m_sectorBttn);
        m_employee = pickList(QStringLiteral("EmpList"), QStringLiteral("EmpBttn"), &m_empBttn);
        // A namesake chosen in place of another changes the index but not the text.
        connect(m_region, &QComboBox::editTextChanged, this, &PartyEditor::regionChanged);
        connect(m_region, &QComboBox::currentIndexChanged, this, &PartyEditor::regionChanged);
        // Rows added through the ".." windows are offered as soon as the list is entered.
        connect(m_region, &MatchCombo::entered, this, [this] { guarded([this] { readRegions(); }); });
        connect(m_subRegion, &MatchCombo::entered, this, [this] { guarded([this] { readSubRegions(); }); });
        connect(m_sector, &MatchCombo::entered, this, [this] { guarded([this] { readSectors(); }); });
        connect(m_employee, &MatchCombo::entered, this, [this] { guarded([this] { readEmployees(); }); });
        connect(m_regionBttn, &QPushButton::clicked, this,
                [this] { openPickWindow(RegionsRight, QStringLiteral("Regions")); });
        connect(m_sectorBttn, &QPushButton::clicked, this,
                [this] { openPickWindow(SectorsRight, QStringLiteral("Sectors")); });
        connect(m_empBttn, &QPushButton::clicked, this,
                [this] { openPickWindow(EmployeesRight, QStringLiteral("Employees")); });
    }

    auto* grid = new QGridLayout;
    // Four columns: label and field in 0 and 1, a second label and field in 2 and 3. The lambda
    // captures row by reference, so it follows the increment in the loop below.
    int row = 0;
    // A box alone on its line takes the whole width.
    auto place = [&](int item, int column, int span) {
        QString label;
        QWidget* field = nullptr;
        QPushButton* button = nullptr;
        switch (item) {
        case PartySettings::LineRegion:
            label = QStringLiteral("Region");
            field = m_region;
            button = m_regionBttn;
            break;
        case PartySettings::LineSubRegion:
            label = QStringLiteral("Sub-Region ");
            field = m_subRegion;
            break;
        case PartySettings::LineSector:
            label = QStringLiteral("Business Sector");
            field = m_sector;
            button = m_sectorBttn;
            break;
        case PartySettings::LineEmployee:
            label = QStringLiteral("Acc. Manager ");
            field = m_employee;
            button = m_empBttn;
            break;
        // Any other item is a box index. value() gives null for an index outside the list.
        default:
            label = m_s.box(item).label;
            field = m_boxes.value(item);
            break;
        }
        // An item whose widget was not built, such as a pick list in an editor without them, is
        // left out together with its label.
        if (!field)
            return;
        grid->addWidget(new QLabel(label, m_l3), row, column);
        if (button) {
            auto* pair = new QHBoxLayout;
            pair->addWidget(field, 1);
            pair->addWidget(button);
            grid->addLayout(pair, row, column + 1, 1, span);
        } else {
            grid->addWidget(field, row, column + 1, 1, span);
        }
    };
    for (const QList<int>& line : m_s.lines) {
        // For a line of two items, i * 2 puts the labels in columns 0 and 2. A single item gets
        // span 3, so its field covers columns 1 to 3.
        for (int i = 0; i < line.size(); ++i)
            place(line[i], i * 2, line.size() == 1 ? 3 : 1);
        ++row;
    }
    // Extra width goes to the two field columns, while the labels keep their natural size.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    m_l3->extraLayout()->addLayout(grid);

    m_hint = new QLabel(m_s.hint, m_l3);
    m_hint->setObjectName(QStringLiteral("SCFrame"));
    m_hint->setStyleSheet(QStringLiteral("color: #800000;"));
    m_l3->extraLayout()->addWidget(m_hint);
}

// An index without a widget yields an empty string, so callers need not test whether the box
// exists.
QString PartyEditor::boxText(int index) const
{
    QWidget* w = accBox(index);
    if (auto* line = qobject_cast<QLineEdit*>(w))
        return line->text();
    if (auto* text = qobject_cast<QPlainTextEdit*>(w))
        return text->toPlainText();
    return {};
}

// Does nothing for an index without a widget.
void PartyEditor::setBoxText(int index, const QString& text)
{
    QWidget* w = accBox(index);
    if (auto* line = qobject_cast<QLineEdit*>(w))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(w))
        plain->setPlainText(text);
}

// ---------------------------------------------------------------- reading and showing

void PartyEditor::loadTypes(const QVariant& select)
{
    // A null select names no row and leaves the choice to the binding.
    m_types.load(ChartAccounts::subTypes(db(), m_s.typeId), select);
    showType();
}

// showCurrent must come first: loadAccounts takes the type from the code held in the frame, not
// from the rows.
void PartyEditor::showType()
{
    m_types.showCurrent();
    loadAccounts();
    enableAccounts();
}

void PartyEditor::loadAccounts(const QVariant& select)
{
    m_accounts.load(ChartAccounts::accounts(db(), m_l2->code()), select);
    showAccount();
}

void PartyEditor::showAccount()
{
    m_accounts.showCurrent();
    const bool has = m_accounts.onRow();
    const Recordset& rs = m_accounts.rows();
    // With no current row each box is given a null value, and further down each pick list a null
    // id, so that an empty list does not leave the previous account's details standing.
    for (const PartySettings::Box& box : m_s.boxes) {
        const QVariant v = has ? rs.value(box.column) : QVariant();
        setBoxText(box.index,
                   isNumberColumn(box.column) ? PartyDetails::numberText(v) : ChartLevelBinding::asText(v));
    }
    // Any nonzero value counts as set, 1 and -1 alike; a null reads as 0 and leaves the box
    // unchecked.
    m_default->setChecked(has && rs.value(QStringLiteral("Default")).toInt() != 0);
    if (m_s.hasPickLists()) {
        auto id = [&](const char* column) {
            return has ? rs.value(QString::fromLatin1(column)) : QVariant();
        };
        // The region first: it decides which sub regions are offered.
        m_region->setCurrentId(id("Region1ID"));
        m_subRegion->setCurrentId(id("Region2ID"));
        m_sector->setCurrentId(id("SectorID"));
        m_employee->setCurrentId(id("EmpID"));
    }
}

void PartyEditor::enableAccounts()
{
    // An account needs a type to belong to, so with no types at all the account frame is disabled
    // and the hint hidden.
    const bool any = m_types.rows().recordCount() > 0;
    m_l3->setEnabled(any);
    m_hint->setVisible(any);
}

// ---------------------------------------------------------------- types

void PartyEditor::addType()
{
    QString code;
    // The code is fetched before anything changes on screen, so a failed query leaves the current
    // type as it was.
    if (!guarded([&] { code = ChartAccounts::nextSubTypeCode(db(), m_s.typeId); }))
        return;
    m_l2->beginAdding(code);
    // Reads the accounts again under the new code, so that those of the type shown before do not
    // stay listed beneath the new one.
    guarded([this] { loadAccounts(); });
    // The new type is not stored yet, so no account can be added to it. The reload after Save or
    // Cancel enables the frame again.
    m_l3->setEnabled(false);
    m_l2->nameBox()->setFocus();
}

void PartyEditor::saveType()
{
    // Both are read before the reload: adding tells the write whether the type is new, and code
    // selects the saved row afterwards.
    const bool adding = m_l2->isAdding();
    const QString code = m_l2->code();
    const PartyDetails::TypeInput in{m_types.rows().recordCount() > 0, adding, code, m_l2->name()};
    if (!ChartChecks::pass(this, PartyDetails::typeSaveChecks(m_s, in, m_l2->nameBox())))
        return;
    // On failure the frame stays in adding mode with the typed text, so the user can try again.
    if (!guarded([&] { ChartAccounts::saveSubType(db(), adding, code, in.name, m_s.typeId); }))
        return;
    m_l2->setAdding(false);
    guarded([&] { loadTypes(code); });
    m_l2->list()->setFocus();
}

void PartyEditor::cancelType()
{
    const bool adding = m_l2->isAdding();
    if (m_types.rows().isEmpty() && !adding)
        return;
    const QString code = m_l2->code();
    m_l2->setAdding(false);
    // Reloading discards what was typed. An edited type is selected again by its code; the code of
    // an abandoned new type was never stored, so nothing is asked for.
    guarded([&] { loadTypes(adding ? QVariant() : QVariant(code)); });
    enableAccounts();
    m_l2->list()->setFocus();
}

void PartyEditor::deleteType()
{
    const QString code = m_l2->code();
    // Stays false if one of the guards' queries fails, so an error while checking counts as a
    // refusal.
    bool confirmed = false;
    guarded([&] {
        confirmed = ChartChecks::confirmDelete(
            this, PartyDetails::typeDeleteGuards(m_s, db(), m_types.rows().recordCount() > 0, code),
            PartyDetails::typeDeleteQuestion());
    });
    if (!confirmed)
        return;
    // Removal and reload share one guard: if the removal fails, the list is not read again and
    // still shows the type.
    guarded([&] {
        ChartAccounts::removeSubType(db(), code);
        loadTypes();
    });
    enableAccounts();
}

// ---------------------------------------------------------------- accounts

void PartyEditor::addAccount()
{
    QString code;
    if (!guarded([&] { code = ChartAccounts::nextAccountCode(db(), m_l2->code()); }))
        return;
    m_l3->beginAdding(code);
    for (const PartySettings::Box& box : m_s.boxes)
        setBoxText(box.index, QString());
    // The loop above has emptied every box. The number boxes then start at 0, because an empty
    // text is not a number to the save checks.
    setBoxText(m_s.boxOf(QStringLiteral("CreditLimit")), QStringLiteral("0"));
    // A bank's hidden credit days stay empty; Save settles them.
    if (!m_s.isBank())
        setBoxText(m_s.boxOf(QStringLiteral("CreditTerms")), QStringLiteral("0"));
    m_default->setChecked(false);
    if (m_s.hasPickLists())
        for (MatchCombo* list : {m_region, m_subRegion, m_sector, m_employee})
            list->setCurrentId({});
    // Keeps the type from changing while an account is being added: saveAccount takes the
    // account's Level2ID from this frame. Save and Cancel enable it again.
    m_l2->setEnabled(false);
    // A negative focusAfterAdd means that the name box gets the focus.
    QWidget* first = m_s.focusAfterAdd >= 0 ? accBox(m_s.focusAfterAdd) : m_l3->nameBox();
    first->setFocus();
}

PartyDetails::AccountInput PartyEditor::accountInput() const
{
    PartyDetails::AccountInput in;
    in.hasRows = m_accounts.rows().recordCount() > 0;
    in.adding = m_l3->isAdding();
    in.code = m_l3->code();
    in.name = m_l3->name();
    in.isDefault = m_default->isChecked();
    // Without pick lists the four ids stay null, and accountValues puts in the fixed values for
    // vendors and banks.
    if (m_s.hasPickLists()) {
        in.region1Id = m_region->matchedId();
        in.region2Id = m_subRegion->matchedId();
        in.sectorId = m_sector->matchedId();
        in.empId = m_employee->matchedId();
    }
    // The two credit boxes are kept apart from the texts because they are checked as numbers; the
    // rest are keyed by their column name.
    for (const PartySettings::Box& box : m_s.boxes) {
        if (box.column == QLatin1String("CreditLimit"))
            in.creditLimit = boxText(box.index);
        else if (box.column == QLatin1String("CreditTerms"))
            in.creditDays = boxText(box.index);
        else
            in.texts.insert(box.column, boxText(box.index));
    }
    return in;
}

void PartyEditor::saveAccount()
{
    // Taken once, so that the values checked are exactly the values written.
    const PartyDetails::AccountInput in = accountInput();
    auto shown = [this](const char* column) -> QWidget* {
        QWidget* w = accBox(m_s.boxOf(QString::fromLatin1(column)));
        // isHidden() tells whether the box itself was hidden, whatever the state of its parents. A
        // hidden box gives null, and a refusal then leaves the focus where it is.
        return w && !w->isHidden() ? w : nullptr;
    };
    PartyDetails::Focus focus;
    focus.name = m_l3->nameBox();
    focus.region = m_region;
    focus.subRegion = m_subRegion;
    focus.sector = m_sector;
    focus.employee = m_employee;
    focus.creditLimit = shown("CreditLimit");
    focus.creditDays = shown("CreditTerms");
    bool passed = false;
    // Guarded, unlike the checks for a type, because some of these query the database. If one
    // fails, passed stays false and nothing is written.
    guarded([&] { passed = ChartChecks::pass(this, PartyDetails::accountSaveChecks(m_s, db(), in, focus)); });
    if (!passed)
        return;
    const QString level2Id = m_l2->code();
    if (!guarded([&] {
            ChartAccounts::saveAccount(db(), in.adding, PartyDetails::accountValues(m_s, in, level2Id));
        }))
        return;
    // Reached only after a successful write; until then the frame stays in adding mode and the
    // type frame stays locked.
    m_l3->setAdding(false);
    m_l2->setEnabled(true);
    guarded([&] { loadAccounts(in.code); });
    // The focus goes to Add rather than to the list, ready for the next account.
    m_l3->addButton()->setFocus();
}

void PartyEditor::cancelAccount()
{
    const bool adding = m_l3->isAdding();
    // With no accounts and none being added there is nothing to undo.
    if (m_accounts.rows().isEmpty() && !adding)
        return;
    const QString code = m_l3->code();
    m_l3->setAdding(false);
    m_l2->setEnabled(true);
    guarded([&] { loadAccounts(adding ? QVariant() : QVariant(code)); });
    m_l3->list()->setFocus();
}

void PartyEditor::deleteAccount()
{
    const bool has = m_accounts.onRow();
    const QString code = m_l3->code();
    // Name and Default come from the loaded row, not from the boxes, so unsaved typing does not
    // reach the question or the guards.
    const QString name = m_accounts.text(QStringLiteral("AccName"));
    const bool isDefault = has && m_accounts.rows().value(QStringLiteral("Default")).toInt() != 0;
    bool confirmed = false;
    guarded([&] {
        confirmed = ChartChecks::confirmDelete(
            this, PartyDetails::accountDeleteGuards(m_s, db(), has, code, name, isDefault),
            PartyDetails::accountDeleteQuestion(m_s, name));
    });
    if (!confirmed)
        return;
    guarded([&] {
        ChartAccounts::removeAccount(db(), code);
        loadAccounts();
    });
}

// ---------------------------------------------------------------- finder, chart, bank name

void PartyEditor::openFinder()
{
    // Set before the finder is created, so that its constructor already sees this editor's main
    // type.
    m_ctx.CAType = m_s.typeId;
    ChartofAccounts finder(m_ctx, this, this);
    finder.exec();
}

void PartyEditor::selectAccount(const QVariant& typeId, const QVariant& level2Id, const QVariant& accCode)
{
    Q_UNUSED(typeId); // always this editor's own main type
    // Drops any unfinished entry in either frame before the rows are read again.
    m_l2->setAdding(false);
    m_l3->setAdding(false);
    m_l2->setEnabled(true);
    guarded([&] {
        // This already loads the type's accounts, with none asked for; the second call reads them
        // again to select the wanted one. The order matters, as loadAccounts works on the type
        // that is current by then.
        loadTypes(level2Id);
        loadAccounts(accCode);
    });
    enableAccounts();
}

// The type frame asks for level 1 and the account frame for level 2; both hand over the code of
// the type now shown.
void PartyEditor::printChart(int level)
{
    guarded(
        [&] { AccList::print(m_ctx, ChartAccounts::chartSelection(level, m_s.typeId, m_l2->code()), this); });
}

// Each key released in "Bank Name" or "Account No." rewrites the account's name; the user may
// still change the name afterwards.
void PartyEditor::bankKeyReleased()
{
    // Box 13 holds the bank and box 4 the account number: "Bank" and "123" give "Bank (Acc No.
    // 123)", and with no number the bank stands alone.
    m_l3->setName(PartyDetails::bankAccountName(boxText(13), boxText(4)));
}

// ---------------------------------------------------------------- pick lists of customers

void PartyEditor::readRegions()
{
    m_region->setRows(comboRows(PartyDetails::regions(db())));
    // The held region may be gone; the sub regions then follow whatever the text names now.
    if (m_subRegionsOf)
        regionChanged();
}

void PartyEditor::readSubRegions()
{
    m_subRegion->setRows(comboRows(PartyDetails::subRegions(db(), m_subRegionsOf)));
}

void PartyEditor::readSectors()
{
    m_sector->setRows(comboRows(PartyDetails::sectors(db())));
}

void PartyEditor::readEmployees()
{
    m_employee->setRows(comboRows(PartyDetails::employees(db())));
}

void PartyEditor::regionChanged()
{
    // By id: a namesake of the region has sub regions of its own. A sub region of another
    // region no longer matches once the list is read again.
    const QVariant id = m_region->matchedId();
    // One choice of region can raise both connected signals; the second finds the same id and
    // stops. Until the first call the optional is empty, so even a null id passes then and turns
    // the offer from every sub region into none.
    if (m_subRegionsOf && *m_subRegionsOf == id)
        return;
    m_subRegionsOf = id;
    guarded([this] { readSubRegions(); });
}

void PartyEditor::openPickWindow(int rightId, const QString& window)
{
    if (!Rights::check(m_ctx, rightId, this))
        return;
    // The lists are read again below even when there is no host to bring the window up.
    if (m_ctx.Host)
        m_ctx.Host->bringUp(window);
    // Read again what the window may have changed.
    guarded([&] {
        if (window == QLatin1String("Regions")) {
            readRegions();
            // Needed besides readRegions: when the region itself is unchanged, regionChanged
            // returns early and sub regions added to it would not appear.
            readSubRegions();
        } else if (window == QLatin1String("Sectors")) {
            readSectors();
        } else {
            readEmployees();
        }
    });
}

// ---------------------------------------------------------------- events, closing

bool PartyEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Selection waits for the next turn of the event loop, because the mouse click that gives the
    // focus would otherwise place the cursor afterwards and undo it.
    if (event->type() == QEvent::FocusIn) {
        if (auto* line = qobject_cast<QLineEdit*>(watched); line && m_boxes.contains(line))
            QTimer::singleShot(0, line, &QLineEdit::selectAll);
        else if (auto* plain = qobject_cast<QPlainTextEdit*>(watched))
            QTimer::singleShot(0, plain, &QPlainTextEdit::selectAll);
    } else if (event->type() == QEvent::KeyRelease && m_s.isBank() &&
               (watched == accBox(13) || watched == accBox(4))) {
        // Follows keys rather than text changes, so filling the boxes from a stored account leaves
        // that account's own name alone.
        bankKeyReleased();
    }
    // The event is passed on, so the boxes still handle their keys and focus as usual.
    return QDialog::eventFilter(watched, event);
}

// QDialog routes accepting, rejecting, Esc and the title bar's close button through here, so this
// one override covers them all.
void PartyEditor::done(int result)
{
    // Whatever was not saved is dropped; nothing is written here.
    m_l2->setAdding(false);
    m_l3->setAdding(false);
    AppContext::arm(m_ctx.AccTimer);
    QDialog::done(result);
}
