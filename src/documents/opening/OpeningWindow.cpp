#include "documents/opening/OpeningWindow.h"

#include "data/Database.h"
#include "documents/common/LineGrid.h"
#include "documents/opening/OpeningStore.h"
#include "print/PageModel.h"
#include "print/PreviewDlg.h"
#include "shell/AppContext.h"
#include "ui/Msg.h"
#include "ui/OneShotTimer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

OpeningWindow::OpeningWindow(AppContext& ctx, const QString& objectName, const QString& caption,
                             const QString& heading, QWidget* parent)
    : QWidget(parent), m_ctx(ctx)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    m_body = new QVBoxLayout(this);
    auto* label = new QLabel(heading, this);
    label->setObjectName(QStringLiteral("Heading"));
    m_body->addWidget(label);
    try {
        m_tranNo = OpeningStore::openingTranNo(*ctx.AppConn, ctx.FYID);
    } catch (const DbError& e) {
        failed(QString(), e.text());
    }
}

OpeningWindow::~OpeningWindow()
{
    if (m_ctx.TodayTimer)
        m_ctx.TodayTimer->arm();
}

QPushButton* OpeningWindow::addButton(QHBoxLayout* row, const QString& objectName, const QString& caption)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(objectName);
    b->setAutoDefault(false);
    row->addWidget(b);
    m_buttons << b;
    return b;
}

void OpeningWindow::setButtonsEnabled(bool on)
{
    for (QPushButton* b : m_buttons)
        b->setEnabled(on);
}

void OpeningWindow::saveOnCtrlS(QPushButton* save)
{
    auto* ctrlS = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_S), this);
    ctrlS->setContext(Qt::WidgetWithChildrenShortcut);
    ctrlS->setAutoRepeat(false);
    connect(ctrlS, &QShortcut::activated, this, [save] {
        if (save->isEnabled())
            save->click();
    });
}

void OpeningWindow::addSearch(QHBoxLayout* row, const QString& caption, LineGrid* grid, int column)
{
    row->addWidget(new QLabel(caption, this));
    auto* box = new QLineEdit(this);
    box->setObjectName(QStringLiteral("SearchBox"));
    row->addWidget(box, 1);
    auto* findNext = new QPushButton(QStringLiteral("Find Next"), this);
    findNext->setObjectName(QStringLiteral("FindBttn"));
    row->addWidget(findNext);
    connect(box, &QLineEdit::textEdited, this,
            [this, grid, column](const QString& text) { find(grid, column, text, true); });
    connect(findNext, &QPushButton::clicked, this,
            [this, grid, column, box] { find(grid, column, box->text(), false); });
}

void OpeningWindow::find(LineGrid* grid, int column, const QString& text, bool fromStart)
{
    if (text.isEmpty()) {
        reload(Lines::StoredOnly);
        return;
    }
    const LineModel* model = grid->lines();
    const int start = fromStart ? 0 : grid->currentIndex().row() + 1;
    for (int r = std::max(0, start); r < model->rowCount(); ++r) {
        if (model->cell(r, column).toString().contains(text, Qt::CaseInsensitive)) {
            grid->setCurrentIndex(model->index(r, column));
            if (!fromStart)
                grid->setFocus();
            return;
        }
    }
    grid->setCurrentIndex({});
}

bool OpeningWindow::writeLines(const QString& failure, const std::function<void()>& write)
{
    setButtonsEnabled(false);
    bool written = false;
    try {
        write();
        written = true;
    } catch (const OpeningStore::Refused& r) {
        Msg::info(this, r.refusal().title, r.refusal().text);
    } catch (const DbError& e) {
        failed(failure, e.text());
    }
    if (written)
        reload();
    setButtonsEnabled(true);
    return written;
}

bool OpeningWindow::saveAndPrint(const std::function<Print::Document()>& make)
{
    if (!save())
        return false;
    Print::Document doc;
    try {
        doc = make();
    } catch (const DbError& e) {
        failed(QString(), e.text());
        return false;
    }
    setButtonsEnabled(false);
    Print::PreviewDlg::showModal(doc, this);
    setButtonsEnabled(true);
    return true;
}

void OpeningWindow::failed(const QString& what, const QString& error)
{
    Msg::info(this, QStringLiteral("Database Error"),
              what.isEmpty() ? error : what + QStringLiteral(": ") + error);
}
