/*
 * Builds the controls that report windows share and carries out the work behind their buttons. A
 * click ends in act(), which goes through checks(), calls the derived class's run() under a busy
 * guard and then passes on to print() or exportSheet(). What these steps throw becomes text in
 * ReportRun::failureOf() and is shown by tell(). For printing, reportData() turns a paged model
 * into rows and preview() renders them. Both switch at LongRun rows: the first streams instead of
 * copying, the second shows a progress bar.
 */
#include "reports/common/ReportWindow.h"

#include "print/PreviewDlg.h"
#include "print/Renderer.h"
#include "print/ReportData.h"
#include "reports/common/ColumnFit.h"
#include "reports/common/PagedRowsModel.h"
#include "reports/common/ReportRun.h"
#include "shell/AppContext.h"
#include "ui/Msg.h"

#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include <memory>

ReportWindow::ReportWindow(AppContext& ctx, const QString& objectName, const QString& caption, int buttons,
                           QWidget* parent)
    : QWidget(parent), m_ctx(ctx), m_caption(caption)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    m_filters = new QGridLayout;
    m_buttons = new QHBoxLayout;
    m_body = new QVBoxLayout;
    outer->addLayout(m_filters);
    outer->addLayout(m_buttons);
    outer->addLayout(m_body, 1);

    const struct
    {
        int flag;
        Action action;
        const char* name;
        const char* text;
    } all[] = {{DisplayButton, Action::Display, "ViewBttn", "Display"},
               {PrintButton, Action::Print, "PrintBttn", "Print"},
               {ExcelButton, Action::Excel, "ExcelBttn", "Excel"}};
    // One slot for each Action, found by its enum value, so the list must stay as long as the
    // enum. A null slot is a button this window was not given: button() returns null for it and
    // setBusy() skips it.
    m_actionButtons = {nullptr, nullptr, nullptr};
    for (const auto& b : all) {
        // With DisplayButton | ExcelButton, which is 5, the Print entry is passed over because 5 &
        // 2 is 0.
        if (!(buttons & b.flag))
            continue;
        auto* button = new QPushButton(QString::fromLatin1(b.text), this);
        button->setObjectName(QString::fromLatin1(b.name));
        m_buttons->addWidget(button);
        m_actionButtons[int(b.action)] = button;
        // The action is copied into the handler, which is called long after the constructor's
        // table has gone.
        connect(button, &QPushButton::clicked, this, [this, action = b.action] { act(action); });
    }
    m_buttons->addStretch(1);
}

QPushButton* ReportWindow::button(Action action) const
{
    return m_actionButtons.value(int(action));
}

QList<ReportWindow::Check> ReportWindow::checks(Action) const
{
    return {};
}

QCheckBox* ReportWindow::addOption(const QString& name, const QString& text, const QList<QWidget*>& pickers,
                                   bool ticked)
{
    auto* box = new QCheckBox(text, this);
    box->setObjectName(name);
    box->setChecked(ticked);
    // The start state is set by hand, since the handler is connected only below and does not hear
    // the setChecked() above.
    for (QWidget* w : pickers)
        w->setEnabled(ticked);
    // The handler keeps its own copy of the list but not of the widgets, so the pickers must live
    // as long as the box can be toggled.
    connect(box, &QCheckBox::toggled, this, [pickers](bool on) {
        for (QWidget* w : pickers)
            w->setEnabled(on);
    });
    return box;
}

QTableView* ReportWindow::makeGrid(const QString& name, QAbstractItemModel* model, int nameColumn)
{
    auto* grid = new QTableView(this);
    grid->setObjectName(name);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->verticalHeader()->hide();
    // A paged model can fail while the user scrolls, outside act() and its failureOf(), so its
    // signal is the way such a failure gets told. Other models give a null cast and are not
    // connected.
    if (auto* paged = qobject_cast<PagedRowsModel*>(model))
        connect(paged, &PagedRowsModel::failed, this, &ReportWindow::tell);
    ColumnFit::attach(grid, nameColumn);
    return grid;
}

// The frame goes to the end of body(), so a grid that should stand above it has to be added first.
// The boxes come back in the order of the names.
ReportWindow::Totals ReportWindow::addTotals(const QStringList& names)
{
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("LedgerTotals"));
    auto* row = new QHBoxLayout(frame);
    Totals totals;
    totals.reference = new QLabel(frame);
    totals.reference->setObjectName(QStringLiteral("TranType"));
    auto* ttl = new QLabel(QStringLiteral("Totals ") + m_ctx.CurrencySymbol, frame);
    ttl->setObjectName(QStringLiteral("TtlLbl"));
    row->addWidget(totals.reference, 1);
    row->addWidget(ttl);
    for (const QString& name : names) {
        totals.boxes << totalBox(frame, name);
        row->addWidget(totals.boxes.last());
    }
    m_body->addWidget(frame);
    return totals;
}

QList<QLineEdit*> ReportWindow::addDetailTotals(const QStringList& names)
{
    auto* frame = new QGroupBox(this);
    frame->setObjectName(QStringLiteral("DetailTotals"));
    auto* row = new QHBoxLayout(frame);
    auto* label = new QLabel(QStringLiteral("Totals"), frame);
    label->setObjectName(QStringLiteral("TotLbl"));
    row->addWidget(label, 1);
    QList<QLineEdit*> boxes;
    for (const QString& name : names) {
        boxes << totalBox(frame, name);
        row->addWidget(boxes.last());
    }
    m_body->addWidget(frame);
    return boxes;
}

QLineEdit* ReportWindow::totalBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

void ReportWindow::tell(const QString& text)
{
    Msg::info(this, m_caption, text);
}

// Qt keeps override cursors on a stack, so every setBusy(true) needs exactly one setBusy(false),
// or the wait pointer stays.
void ReportWindow::setBusy(bool busy)
{
    m_busy = busy;
    for (QPushButton* b : m_actionButtons)
        if (b)
            b->setEnabled(!busy);
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

bool ReportWindow::act(Action action)
{
    // display(), printReport() and exportReport() can be called from code, where the disabled
    // buttons do not hold back a second run.
    if (m_busy)
        return false;
    for (const Check& check : checks(action)) {
        if (check.passes())
            continue;
        Msg::info(this, check.title, check.text);
        if (check.focus)
            check.focus->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The buttons come back however the run ends.
    struct Busy
    {
        ReportWindow* w;
        explicit Busy(ReportWindow* w) : w(w) { w->setBusy(true); }
        ~Busy() { w->setBusy(false); }
    };
    const QString failure = ReportRun::failureOf([this, action] {
        {
            // The guard ends with this inner block, before print() or exportSheet(). If run()
            // throws, it is undone on the way out, so the buttons are already back when the
            // failure is told, and the print or export is skipped.
            Busy busy(this);
            run();
        }
        // The run's own figures go out; the buttons are back while the preview is up.
        if (action == Action::Print)
            print();
        else if (action == Action::Excel)
            exportSheet();
    });
    if (failure.isEmpty())
        return true;
    tell(failure);
    return false;
}

void ReportWindow::preview(const Print::Layout& layout, const Print::ReportData& rows)
{
    Print::Renderer renderer(layout);
    std::unique_ptr<QProgressDialog> bar;
    // A short run is rendered without a bar, and the renderer then gets no progress callback.
    if (rows.rowCount() >= LongRun) {
        bar = std::make_unique<QProgressDialog>(QStringLiteral("Preparing the report for print ......"),
                                                QString(), 0, 1000, this);
        bar->setObjectName(QStringLiteral("PrintProgress"));
        bar->setWindowTitle(m_caption);
        bar->setWindowModality(Qt::WindowModal);
        // Without this Qt would hold the dialog back for its default delay.
        bar->setMinimumDuration(0);
        bar->setCancelButton(nullptr);
        renderer.onProgress([&bar](int done, int total) {
            // Progress is scaled to thousandths: 5000 of 20000 rows gives 250. The product is
            // taken in 64 bits because done * 1000 leaves the int range above 2147483 rows, and a
            // total of 0 counts as finished instead of being divided by.
            bar->setValue(total > 0 ? int(qint64(done) * 1000 / total) : 1000);
            // Lets the bar repaint while clicks and keys wait until the rendering is over.
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        });
    }
    const Print::Document doc = renderer.render(rows);
    // The bar is taken down before the modal preview opens over the same window.
    bar.reset();
    Print::PreviewDlg::showModal(doc, this);
}

Print::ReportData ReportWindow::reportData(const PagedRowsModel& model, const QStringList& fields)
{
    const QStringList columns = fields.isEmpty() ? model.fields() : fields;
    QList<int> at;
    for (const QString& f : columns)
        at << model.fieldIndex(f);
    auto pick = [at](const PagedRowsModel::Row& r, QVariantList& out) {
        out.clear();
        for (const int i : at)
            out << r.value(i);
    };
    // Until the model is at its end, rowCount() covers only the rows fetched so far, so the run is
    // walked once just to count it. With 500 rows loaded out of 30000, the plain count would
    // wrongly choose the copying way below.
    int count = model.rowCount();
    if (!model.atEnd()) {
        count = 0;
        model.forEach([&count](const PagedRowsModel::Row&) {
            ++count;
            return true;
        });
    }
    // A long run is read again as the layout goes through it rather than held whole.
    if (count >= LongRun) {
        // Each call of start opens a new reader at the first row, so the rows can be gone through
        // more than once. The model is held by reference, the field positions by copy.
        const auto start = [&model, pick]() -> Print::ReportData::Reader {
            auto read = model.reader();
            return [read, pick](QVariantList& out) {
                PagedRowsModel::Row r;
                if (!read(r))
                    return false;
                pick(r, out);
                return true;
            };
        };
        return Print::ReportData(columns, count, start);
    }
    // A shorter run is copied whole, so the result no longer depends on the model.
    Print::ReportData data(columns, {});
    QVariantList values;
    model.forEach([&](const PagedRowsModel::Row& r) {
        pick(r, values);
        data.appendRow(values);
        return true;
    });
    return data;
}
