/*
 * Shows main regions in an upper frame and the sub regions of the current one in a lower frame,
 * and edits both. Control flows downward: choosing or loading a main region reloads the sub
 * regions from its id and then enables or disables the lower frame. While a row is being added in
 * one frame the other is disabled, and a successful save or a cancel opens it again. Database work
 * runs through guarded, whose result tells a save whether it may leave add mode.
 */
#include "masters/accounts/Regions.h"

#include "data/Database.h"
#include "masters/accounts/RegionLists.h"
#include "masters/common/ChartChecks.h"
#include "masters/common/ChartLevelFrame.h"
#include "masters/common/DbGuard.h"
#include "shell/AppContext.h"
#include "ui/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString CannotSave = QStringLiteral("Cannot Save");
const QString AddFirst = QStringLiteral("Click on Add Button before adding record.");

QList<ChartLevelFrame::Row> frameRows(const QList<RegionLists::Row>& rows)
{
    QList<ChartLevelFrame::Row> out;
    for (const auto& r : rows)
        out.append({r.id, r.name});
    return out;
}

// An invalid key, or one that is no longer in the list, falls back to the first row.
void selectOrFirst(ChartLevelFrame* frame, const QVariant& select)
{
    if (!(select.isValid() && frame->selectKey(select)))
        frame->selectFirst();
}

} // namespace

Regions::Regions(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Regions"));
    setWindowTitle(QStringLiteral("Regions"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* heading = Dialogs::heading(QStringLiteral("REGIONS"), this);
    heading->setAlignment(Qt::AlignCenter);

    ChartLevelSetup main{QStringLiteral("Main Region"),
                         ChartLevelNames::numbered(1, "CatCode", "CatCodeTxt"),
                         {},
                         QStringLiteral("Main Region")};
    main.codeVisible = false;
    m_l1 = new ChartLevelFrame(main, this);
    ChartLevelSetup sub{QStringLiteral("Sub Region"),
                        ChartLevelNames::numbered(2, "SubCatCode", "SubCatCodeTxt"),
                        {},
                        QStringLiteral("Sub Region"),
                        100};
    sub.codeVisible = false;
    m_l2 = new ChartLevelFrame(sub, this);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(heading);
    outer->addWidget(m_l1);
    outer->addWidget(m_l2);
    resize(560, 520);

    // Choosing a main region queries its sub regions, hence the guard; choosing a sub region only
    // shows the row already loaded.
    connect(m_l1, &ChartLevelFrame::rowChosen, this, [this] { guarded([this] { showMainRegion(); }); });
    m_l1->connectEdits(this, &Regions::addMain, &Regions::saveMain, &Regions::cancelMain,
                       &Regions::deleteMain);
    connect(m_l2, &ChartLevelFrame::rowChosen, this, [this] { showSubRegion(); });
    m_l2->connectEdits(this, &Regions::addSub, &Regions::saveSub, &Regions::cancelSub, &Regions::deleteSub);

    guarded([this] { loadMainRegions(); });
    // Repeated outside the guard so that the lower frame is also disabled when the load fails
    // before reaching that step.
    enableSubRegions();
}

const Database& Regions::db() const
{
    return *m_ctx.AppConn;
}

bool Regions::guarded(const std::function<void()>& work)
{
    return DbGuard::run(this, QStringLiteral("Regions"), work);
}

// Refreshes both frames, because showing the main region goes on to load its sub regions. Without
// a key to select, the first region becomes current.
void Regions::loadMainRegions(const QVariant& select)
{
    m_l1->setRows(frameRows(RegionLists::mainRegions(db())));
    selectOrFirst(m_l1, select);
    showMainRegion();
}

void Regions::showMainRegion()
{
    m_l1->showCurrentRow();
    mainRegionChanged();
}

// Kept apart from showMainRegion so that addMain can refresh the lower frame without showing the
// current row again over the blank entry.
void Regions::mainRegionChanged()
{
    loadSubRegions();
    enableSubRegions();
}

void Regions::loadSubRegions(const QVariant& select)
{
    // The parent id is read from the upper frame, so that frame must already show the right
    // region.
    m_l2->setRows(frameRows(RegionLists::subRegions(db(), m_l1->code())));
    selectOrFirst(m_l2, select);
    showSubRegion();
}

void Regions::showSubRegion()
{
    m_l2->showCurrentRow();
}

void Regions::enableSubRegions()
{
    m_l2->setEnabled(m_l1->rowCount() > 0);
}

// ---------------------------------------------------------------- main regions

void Regions::addMain()
{
    m_l1->beginAdding();
    guarded([this] { mainRegionChanged(); });
    // Has to follow mainRegionChanged, which enables the lower frame again whenever main regions
    // exist. A region that is not yet saved has no id for a sub region to refer to.
    m_l2->setEnabled(false);
    m_l1->nameBox()->setFocus();
}

void Regions::saveMain()
{
    // Read once up front, since it decides both the first check and whether the save inserts or
    // renames.
    const bool adding = m_l1->isAdding();
    QWidget* box = m_l1->nameBox();
    // With an empty list and Add not pressed there is nothing to rename, so the first check sends
    // the user to Add; the name is tested only after that.
    const QList<ChartCheck> checks = {
        {[&] { return m_l1->rowCount() == 0 && !adding; }, CannotSave, AddFirst, box},
        {[&] { return m_l1->name().isEmpty(); }, CannotSave, QStringLiteral("Enter region name to save."),
         box},
    };
    if (!ChartChecks::pass(this, checks))
        return;
    const QString name = m_l1->name();
    const bool saved = guarded([&] {
        if (adding) {
            // The new region stays last in the list until it is next read; its id is current
            // at once, so sub regions can be added to it right away.
            const QVariant id = RegionLists::addMainRegion(db(), name);
            m_l1->appendRow({id, name});
        } else {
            RegionLists::renameMainRegion(db(), m_l1->code(), name);
            m_l1->setRowText(m_l1->code(), name);
        }
    });
    // After a failed write the frame stays in its present mode, so the user can try again or
    // cancel.
    if (!saved)
        return;
    m_l1->setAdding(false);
    // Also reloads the sub regions and enables the lower frame that addMain disabled.
    guarded([this] { showMainRegion(); });
    m_l1->list()->setFocus();
}

void Regions::cancelMain()
{
    const bool adding = m_l1->isAdding();
    if (m_l1->rowCount() == 0 && !adding)
        return;
    // Taken before add mode ends and the list is read again, so that a cancelled rename can return
    // to the same region. A cancelled add has no such row and goes to the first.
    const QString id = m_l1->code();
    m_l1->setAdding(false);
    guarded([&] { loadMainRegions(adding ? QVariant() : QVariant(id)); });
    m_l1->list()->setFocus();
}

void Regions::deleteMain()
{
    // The second guard counts the rows in the lower frame instead of querying, so it depends on
    // that frame showing the sub regions of the selected main region.
    const QList<ChartCheck> guards = {
        {[&] { return m_l1->rowCount() == 0; }, QStringLiteral("No Region"),
         QStringLiteral("There is no region to be deleted.")},
        {[&] { return m_l2->rowCount() > 0; }, QStringLiteral("Cannot Delete"),
         QStringLiteral(
             "There have been sub regions present in this region. Delete them before deleting it.")},
    };
    if (!ChartChecks::confirmDelete(this, guards,
                                    QStringLiteral("Are you sure, you want to delete this selected region?")))
        return;
    guarded([this] {
        RegionLists::removeMainRegion(db(), m_l1->code());
        loadMainRegions();
    });
}

// ---------------------------------------------------------------- sub regions

void Regions::addSub()
{
    m_l2->beginAdding();
    // The main region cannot change while its sub region is being added.
    m_l1->setEnabled(false);
    m_l2->nameBox()->setFocus();
}

// Follows the steps of saveMain, but also stores the current main region's id as the parent, both
// on insert and on update.
void Regions::saveSub()
{
    const bool adding = m_l2->isAdding();
    QWidget* box = m_l2->nameBox();
    const QList<ChartCheck> checks = {
        {[&] { return m_l2->rowCount() == 0 && !adding; }, CannotSave, AddFirst, box},
        {[&] { return m_l2->name().isEmpty(); }, CannotSave, QStringLiteral("Enter sub region name to save."),
         box},
    };
    if (!ChartChecks::pass(this, checks))
        return;
    const QString name = m_l2->name();
    const bool saved = guarded([&] {
        if (adding) {
            const QVariant id = RegionLists::addSubRegion(db(), name, m_l1->code());
            m_l2->appendRow({id, name});
        } else {
            RegionLists::saveSubRegion(db(), m_l2->code(), name, m_l1->code());
            m_l2->setRowText(m_l2->code(), name);
        }
    });
    if (!saved)
        return;
    m_l2->setAdding(false);
    // Reached only after a successful write; after a failed add the main regions stay disabled
    // until a later save or a cancel.
    m_l1->setEnabled(true);
    showSubRegion();
    m_l2->list()->setFocus();
}

void Regions::cancelSub()
{
    const bool adding = m_l2->isAdding();
    if (m_l2->rowCount() == 0 && !adding)
        return;
    const QString id = m_l2->code();
    m_l2->setAdding(false);
    m_l1->setEnabled(true);
    // A cancelled add selects the first sub region, while a cancelled edit rereads the list and
    // returns to the row with the kept id.
    guarded([&] { loadSubRegions(adding ? QVariant() : QVariant(id)); });
    m_l2->list()->setFocus();
}

void Regions::deleteSub()
{
    // Id and name are fixed here so that the guards, the question and the delete all refer to the
    // same row.
    const QString id = m_l2->code();
    const QString name = m_l2->currentText();
    const QList<ChartCheck> guards = {
        {[&] { return m_l2->rowCount() == 0; }, QStringLiteral("No Sub Region Found"),
         QStringLiteral("There is no sub region to be deleted.")},
        {[&] { return RegionLists::subRegionInUse(db(), id); }, QStringLiteral("Cannot Delete"),
         QStringLiteral("There have been customers recorded in this sub region, ") + name + u'.'},
    };
    // The in-use guard queries the database, so the whole confirmation runs guarded. If that query
    // fails, this stays false and nothing is deleted.
    bool confirmed = false;
    guarded([&] {
        confirmed = ChartChecks::confirmDelete(
            this, guards,
            QStringLiteral("Are you sure, you want to delete this selected sub region, ") + name + u'?');
    });
    if (!confirmed)
        return;
    guarded([&] {
        RegionLists::removeSubRegion(db(), id);
        loadSubRegions();
    });
}
