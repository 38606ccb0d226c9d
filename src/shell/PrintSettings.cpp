/*
 * Shows and edits how one kind of document prints, with a single dialog class for all kinds. The
 * constructor takes names and captions from the kind's KindInfo, adds the paper and discount
 * options for sale invoices only, then loads the stored values and shows them. The letterhead box
 * controls whether the margin row is visible. Saving collects the widgets into a Choice and hands
 * it to PrintSettingsStore with the margin text; that store validates, writes and updates the
 * context. A refusal or database error leaves the dialog open.
 */
#include "shell/PrintSettings.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "ui/Dialogs.h"
#include "ui/Msg.h"
#include "ui/NumberFilter.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

namespace Store = PrintSettingsStore;

namespace {

// Builds one exclusive set of radio buttons whose group ids are the given option numbers. Because
// those are the Paper and Discount values, checkedId() and button() translate directly to and from
// a Choice. Object names follow the same numbers, such as InvSize_1 for A4.
QButtonGroup* optionGroup(QWidget* parent, QVBoxLayout* into, const QString& name,
                          const QList<QPair<int, QString>>& options)
{
    auto* group = new QButtonGroup(parent);
    for (const auto& [index, caption] : options) {
        auto* option = new QRadioButton(caption, parent);
        option->setObjectName(name + '_' + QString::number(index));
        group->addButton(option, index);
        into->addWidget(option);
    }
    return group;
}

} // namespace

PrintSettings::PrintSettings(AppContext& ctx, Store::Kind kind, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_kind(kind)
{
    const Store::KindInfo& k = Store::info(kind);
    setObjectName(QString::fromLatin1(k.windowName));
    setWindowTitle(QString::fromLatin1(k.caption));
    Dialogs::makeFixed(this);

    auto* heading = Dialogs::heading(QString::fromLatin1(k.heading), this);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(heading);

    // For the other kinds m_size and m_type stay null, and showChoice() and currentChoice() test
    // m_size to cover both groups.
    if (kind == Store::Kind::Invoice) {
        auto* sizeBox = new QGroupBox(this);
        auto* sizeLayout = new QVBoxLayout(sizeBox);
        m_size =
            optionGroup(sizeBox, sizeLayout, QStringLiteral("InvSize"),
                        {{Store::A4, QStringLiteral("A4 Size Print")},
                         {Store::PointOfSale, QStringLiteral("Point of Sale Invoice (80mm)")},
                         {Store::A5Landscape, QStringLiteral("A5 SIze Print (Half of A4 Size) Landscape")},
                         {Store::A5Portrait, QStringLiteral("A5 SIze Print (Half of A4 Size) Portrait")}});
        auto* typeBox = new QGroupBox(this);
        auto* typeLayout = new QVBoxLayout(typeBox);
        m_type = optionGroup(typeBox, typeLayout, QStringLiteral("InvType"),
                             {{Store::PrintDiscount, QStringLiteral("Print Discount Column")},
                              {Store::NoDiscountColumn, QStringLiteral("Do Not Print DIscount Column")}});
        outer->addWidget(sizeBox);
        outer->addWidget(typeBox);
    }

    m_head =
        new QCheckBox(QStringLiteral("Do not show headers. I want to print on my own letterhead."), this);
    m_head->setObjectName(QStringLiteral("HeadCheck"));
    m_marginLabel = new QLabel(Store::marginLabel(kind), this);
    m_marginLabel->setObjectName(QStringLiteral("MarginLbl"));
    m_margin = new QLineEdit(this);
    m_margin->setObjectName(QStringLiteral("TM"));
    // Four characters are enough for the largest margin accepted, 4000.
    m_margin->setMaxLength(4);
    NumberFilter::install(m_margin, NumberFilter::Rules{false, 0});
    // Sends the box's events through eventFilter() below, which needs them to notice the focus
    // change.
    m_margin->installEventFilter(this);
    m_marginLabel->setBuddy(m_margin);
    outer->addWidget(m_head);
    auto* marginRow = new QHBoxLayout;
    marginRow->addWidget(m_marginLabel);
    marginRow->addWidget(m_margin);
    outer->addLayout(marginRow);

    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("SaveBttn"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBttn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    outer->addLayout(buttons);
    // The dialog follows the layout's size hint, so it shrinks and grows as the margin row is
    // hidden and shown.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_head, &QCheckBox::toggled, this, &PrintSettings::showMargin);
    connect(save, &QPushButton::clicked, this, &PrintSettings::save);
    // Nothing is written before Save, so dropping the changes is closing.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // If loading throws, both values stay null: the dialog still opens, with no option chosen and
    // an empty margin.
    Store::Stored stored;
    try {
        stored = Store::load(*m_ctx.AppConn, kind);
    } catch (const DbError& e) {
        Msg::info(this, QString::fromLatin1(k.caption), e.text());
    }
    // A NULL margin is shown as an empty box, not as 0.
    m_margin->setText(stored.margin.isNull() ? QString() : QString::number(stored.margin.toInt()));
    showChoice(Store::choiceFor(kind, stored.code));
    // Needed in addition to the connection: toggled is emitted only on a change, so a box that
    // stays unticked would leave the margin row visible.
    showMargin(m_head->isChecked());
}

// The selection is queued with a zero timer so that it happens after the current event is handled;
// a mouse click that gives focus also places the cursor and would undo an immediate selection. The
// event itself is passed on, not consumed.
bool PrintSettings::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the margin box selects its text, so typing replaces it.
    if (watched == m_margin && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_margin, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void PrintSettings::showChoice(const Store::Choice& choice)
{
    m_head->setChecked(choice.letterhead);
    if (m_size) {
        // Option 0 means no choice and has no button, so button() returns null and the group stays
        // as it is.
        if (QAbstractButton* b = m_size->button(choice.paper))
            b->setChecked(true);
        if (QAbstractButton* b = m_type->button(choice.discount))
            b->setChecked(true);
    }
}

Store::Choice PrintSettings::currentChoice() const
{
    Store::Choice c;
    c.letterhead = m_head->isChecked();
    if (m_size) {
        // checkedId() is -1 when nothing is selected; qMax turns that into 0, which is NoPaper
        // here and NoDiscountChoice below.
        c.paper = qMax(0, m_size->checkedId());
        c.discount = qMax(0, m_type->checkedId());
    }
    return c;
}

void PrintSettings::showMargin(bool shown)
{
    m_marginLabel->setVisible(shown);
    m_margin->setVisible(shown);
}

// The margin text is passed along even while its row is hidden, because the store checks and
// writes the margin with or without letterhead.
void PrintSettings::save()
{
    const QString title = QStringLiteral("Cannot Save");
    try {
        if (const QString problem =
                Store::save(*m_ctx.AppConn, m_ctx, m_kind, currentChoice(), m_margin->text());
            !problem.isEmpty()) {
            // A non-empty text is the reason for the refusal, and nothing has been written at this
            // point.
            Msg::info(this, title, problem);
            return;
        }
    } catch (const DbError& e) {
        Msg::info(this, title, QStringLiteral("The settings could not be saved: ") + e.text());
        return;
    }
    accept();
}
