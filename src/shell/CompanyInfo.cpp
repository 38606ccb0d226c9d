/*
 * Edits the business details in a grid of text boxes, one for each field of CompanyInfoRecord.
 * Values travel from the database through a record into the boxes, and on Save back through a new
 * record to the database and then to the context. The boxes are indexed by field number
 * throughout, so the loops for reading and saving need no mapping of their own.
 */
#include "shell/CompanyInfo.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/Msg.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString Title = QStringLiteral("Company Setup");
using R = CompanyInfoRecord;
} // namespace

CompanyInfo::CompanyInfo(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("CompanyInfo"));
    setWindowTitle(Title);
    Dialogs::makeFixed(this);

    auto* heading = Dialogs::heading(QStringLiteral("My Company"), this);

    // The loop number is both the field and the box index, and it names the box Info0, Info1 and
    // so on. A new field gets its box here, but also needs a place in the grid and in the tab
    // order below.
    for (int f = 0; f < R::FieldCount; ++f) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Info%1").arg(f));
        // QLineEdit applies this limit to text set by code as well as to typing, so read() cannot
        // show more than maxLength() allows.
        box->setMaxLength(R::maxLength(R::Field(f)));
        box->installEventFilter(this);
        m_info[f] = box;
    }
    m_info[R::Name]->setMinimumWidth(420);

    auto* grid = new QGridLayout;
    auto label = [this](const char* text) { return new QLabel(QString::fromLatin1(text), this); };
    grid->addWidget(label("Business Name"), 0, 0);
    grid->addWidget(m_info[R::Name], 0, 1, 1, 3);
    grid->addWidget(label("Address"), 1, 0);
    grid->addWidget(m_info[R::Address], 1, 1, 1, 3);
    grid->addWidget(label("Phone(s)"), 2, 0);
    grid->addWidget(m_info[R::Telephones], 2, 1);
    grid->addWidget(label("Fax"), 2, 2);
    grid->addWidget(m_info[R::Fax], 2, 3);
    grid->addWidget(label("E-Mail"), 3, 0);
    grid->addWidget(m_info[R::EMail], 3, 1, 1, 3);
    grid->addWidget(label("Website"), 4, 0);
    grid->addWidget(m_info[R::Website], 4, 1, 1, 3);
    grid->addWidget(label("G.S.T. Regn. No."), 5, 0);
    grid->addWidget(m_info[R::SalesTaxReg], 5, 1);
    grid->addWidget(label("N.T.N."), 5, 2);
    grid->addWidget(m_info[R::Ntn], 5, 3);
    grid->addWidget(label("Deals In"), 6, 0);
    grid->addWidget(m_info[R::Description], 6, 1, 1, 3);

    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("SaveBttn"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelBttn"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a text box
    // would then press one of them.
    for (QPushButton* b : {m_save, m_cancel})
        b->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(heading);
    outer->addLayout(grid);
    outer->addLayout(buttons);
    // The layout holds the dialog at its size hint, so the user cannot resize it.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    // Tab order follows the screen, the buttons last.
    const R::Field order[] = {R::Name,    R::Address,     R::Telephones, R::Fax,        R::EMail,
                              R::Website, R::SalesTaxReg, R::Ntn,        R::Description};
    QWidget* previous = nullptr;
    // setTabOrder() links two widgets at a time, so the chain has to be built from first to last;
    // the first box has nothing before it.
    for (R::Field f : order) {
        if (previous)
            setTabOrder(previous, m_info[f]);
        previous = m_info[f];
    }
    setTabOrder(previous, m_save);
    setTabOrder(m_save, m_cancel);

    connect(m_save, &QPushButton::clicked, this, &CompanyInfo::saveClicked);
    connect(m_cancel, &QPushButton::clicked, this, &CompanyInfo::cancelClicked);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().topLeft());
    // Comes last because it writes into the boxes created above.
    read();
}

bool CompanyInfo::eventFilter(QObject* watched, QEvent* event)
{
    // Entering a box selects its text; deferred, or the click that gave focus undoes it.
    if (event->type() == QEvent::FocusIn)
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, box, &QLineEdit::selectAll);
    // The focus event is passed on, not swallowed, so the box still takes focus in the usual way.
    return QDialog::eventFilter(watched, event);
}

// If loading fails, rec keeps its default values and the boxes are filled from those after the
// message.
void CompanyInfo::read()
{
    R rec;
    try {
        rec = R::load(*m_ctx.AppConn);
    } catch (const DbError& e) {
        Msg::info(this, Title, e.text());
    }
    for (int f = 0; f < R::FieldCount; ++f)
        m_info[f]->setText(rec.values[f]);
}

void CompanyInfo::saveClicked()
{
    R rec;
    for (int f = 0; f < R::FieldCount; ++f)
        rec.values[f] = m_info[f]->text();
    // The context is updated only after the save succeeds, so it never shows details the database
    // refused. On failure the dialog stays open with the typed text still in place.
    try {
        rec.save(*m_ctx.AppConn);
    } catch (const DbError& e) {
        Msg::info(this, Title, QStringLiteral("The business details could not be saved: ") + e.text());
        return;
    }
    rec.applyTo(m_ctx);
    accept();
}

// Reading again replaces abandoned edits with the stored values, so they are gone if this same
// dialog object is shown again.
void CompanyInfo::cancelClicked()
{
    read();
    reject();
}
