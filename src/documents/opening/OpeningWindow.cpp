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
    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("SearchBox"));
    row->addWidget(m_search, 1);
    auto* findNext = new QPushButton(QStringLiteral("Find Next"), this);
    findNext->setObjectName(QStringLiteral("FindBttn"));
    row->addWidget(findNext);
    m_searchGrid = grid;
    m_searchColumn = column;
    connect(m_search, &QLineEdit::textEdited, this, [this](const QString& text) {
        narrow();
        find(text, true);
    });
    connect(findNext, &QPushButton::clicked, this, [this] { find(m_search->text(), false); });
    // Lines read again, or one removed, are narrowed as the box stands.
    const LineModel* model = grid->lines();
    connect(model, &QAbstractItemModel::modelReset, this, &OpeningWindow::narrow);
    connect(model, &QAbstractItemModel::rowsInserted, this, &OpeningWindow::narrow);
    connect(model, &QAbstractItemModel::rowsRemoved, this, &OpeningWindow::narrow);
}

void OpeningWindow::narrow()
{
    if (!m_search)
        return;
    const QString text = m_search->text();
    const LineModel* model = m_searchGrid->lines();
    for (int r = 0; r < model->rowCount(); ++r) {
        const bool hide =
            !text.isEmpty() && !model->cell(r, m_searchColumn).toString().contains(text, Qt::CaseInsensitive);
        if (m_searchGrid->isRowHidden(r) != hide)
            m_searchGrid->setRowHidden(r, hide);
    }
}

void OpeningWindow::find(const QString& text, bool fromStart)
{
    if (text.isEmpty())
        return;
    const LineModel* model = m_searchGrid->lines();
    const int start = fromStart ? 0 : m_searchGrid->currentIndex().row() + 1;
    for (int r = std::max(0, start); r < model->rowCount(); ++r) {
        if (!m_searchGrid->isRowHidden(r)) {
            m_searchGrid->setCurrentIndex(model->index(r, m_searchColumn));
            if (!fromStart)
                m_searchGrid->setFocus();
            return;
        }
    }
    m_searchGrid->setCurrentIndex({});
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
