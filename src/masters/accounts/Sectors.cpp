/*
 * Edits the business sectors in a single list frame, with the rules and SQL left to SectorList.
 * Loading fills the frame, selects the first row and shows it; add, save, cancel and remove then
 * work on the frame's current code and name. Save and remove run their checks before they touch
 * the database, and writes go through guarded so that a failure leaves the editing state as it
 * was. Cancel and remove read the list again, whereas save updates the row in place.
 */
#include "masters/accounts/Sectors.h"

#include "data/Database.h"
#include "masters/accounts/SectorList.h"
#include "masters/common/ChartChecks.h"
#include "masters/common/ChartLevelFrame.h"
#include "masters/common/DbGuard.h"
#include "shell/AppContext.h"
#include "ui/Dialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>

Sectors::Sectors(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Sectors"));
    setWindowTitle(QStringLiteral("Business Sectors"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    auto* heading = Dialogs::heading(QStringLiteral("BUSINESS SECTORS"), this);
    heading->setAlignment(Qt::AlignCenter);

    // The fields are filled by position, so their order must follow the setup structs. The strings
    // in the second group name the frame's list, boxes and buttons.
    ChartLevelSetup setup{
        {},
        {{}, "LocList", "LID", "LocName", "AddBttn", "SaveBttn", "CancelBttn", "DelBttn", {}, {}},
        {},
        QStringLiteral("Sector"),
        200};
    setup.codeVisible = false;
    setup.centreName = true;
    m_frame = new ChartLevelFrame(setup, this);
    m_frame->bindEditKeys(this, ChartLevelFrame::CancelKey);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(heading);
    outer->addWidget(m_frame);
    resize(520, 360);

    connect(m_frame, &ChartLevelFrame::rowChosen, this, [this] { m_frame->showCurrentRow(); });
    // A change typed into the name locks the list until Save or Cancel.
    connect(m_frame, &ChartLevelFrame::nameEdited, this, [this] { m_frame->setBrowsingLocked(true); });
    m_frame->connectEdits(this, &Sectors::add, &Sectors::save, &Sectors::cancel, &Sectors::remove);

    guarded([this] { load(); });
}

const Database& Sectors::db() const
{
    return *m_ctx.AppConn;
}

bool Sectors::guarded(const std::function<void()>& work)
{
    return DbGuard::run(this, QStringLiteral("Business Sectors"), work);
}

void Sectors::load()
{
    QList<ChartLevelFrame::Row> rows;
    for (const auto& r : SectorList::sectors(db()))
        rows.append({r.id, r.name});
    // Rows must be set before the first can be selected, and selected before its values can be
    // shown.
    m_frame->setRows(rows);
    m_frame->selectFirst();
    m_frame->showCurrentRow();
}

void Sectors::unlock()
{
    m_frame->setAdding(false);
}

void Sectors::add()
{
    m_frame->beginAdding();
    m_frame->nameBox()->setFocus();
}

void Sectors::save()
{
    // An empty id means that there is no current sector, which later turns the save into an
    // insert.
    const QString id = m_frame->code();
    // The built-in test applies only to changes of an existing row, so adding is allowed even if
    // the code still belongs to sector 1.
    const QList<ChartCheck> checks = {
        {[&] { return m_frame->name().isEmpty(); }, QStringLiteral("Cannot Save"),
         QStringLiteral("Give sector name to save.")},
        {[&] { return !m_frame->isAdding() && SectorList::isBuiltIn(id); }, QStringLiteral("Cannot Save"),
         QStringLiteral("You cannot modify this sector.")},
    };
    if (!ChartChecks::pass(this, checks))
        return;
    const QString name = m_frame->name();
    // With no row to write into (only possible once every sector is gone), the name is added.
    const bool isNew = m_frame->isAdding() || id.isEmpty();
    const bool saved = guarded([&] {
        if (isNew) {
            // The insert runs first and supplies the id for the new row, so a failed insert leaves
            // the list without a false entry.
            m_frame->appendRow({SectorList::addSector(db(), name), name});
        } else {
            SectorList::renameSector(db(), id, name);
            m_frame->setRowText(id, name);
        }
    });
    // Returning here keeps add mode and the list lock, so the typed name can be saved again or
    // cancelled.
    if (!saved)
        return;
    unlock();
    m_frame->showCurrentRow();
}

// Drops the typed text by reading the list again, which moves to the first sector rather than back
// to the one being edited.
void Sectors::cancel()
{
    unlock();
    guarded([this] { load(); });
}

void Sectors::remove()
{
    const QString id = m_frame->code();
    if (id.isEmpty())
        return;
    // The built-in test comes first because it needs no query. It alone moves the focus, to the
    // name box.
    const QList<ChartCheck> guards = {
        {[&] { return SectorList::isBuiltIn(id); }, QStringLiteral("Cannot Delete"),
         QStringLiteral("You cannot delete this sector."), m_frame->nameBox()},
        {[&] { return SectorList::sectorInUse(db(), id); }, QStringLiteral("Cannot Delete"),
         QStringLiteral("There have been customers recorded for the selected sector.")},
    };
    // Stays false when the guarded in-use query fails, so an error counts as a refusal.
    bool confirmed = false;
    guarded([&] {
        confirmed = ChartChecks::confirmDelete(
            this, guards, QStringLiteral("Are you sure, you want to delete this sector?"));
    });
    if (!confirmed)
        return;
    guarded([&] {
        // Uses the id read at the start; the reload then makes the first remaining sector current.
        SectorList::removeSector(db(), id);
        load();
    });
}
