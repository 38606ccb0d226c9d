/*
 * Lets the user pick, with radio buttons, the documents through which stock comes in and goes out.
 * The button ids are the values of the store's Inward and Outward enums, so a choice passes
 * between the buttons and InventorySettingsStore without any mapping here. The constructor ticks
 * the stored choice, and save hands the ticked ids to the store, which writes the setting and
 * updates the context.
 */
#include "shell/InventorySettings.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "shell/InventorySettingsStore.h"
#include "ui/Dialogs.h"
#include "ui/Msg.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace Store = InventorySettingsStore;

namespace {

// Creates one radio button, owned by its group box, and adds it to both the button group and the
// layout. The index serves as the group id and as the end of the object name, so index 3 under
// "InvOut" is named "InvOut_3".
QRadioButton* option(QWidget* parent, QButtonGroup* group, QVBoxLayout* into, const QString& name, int index,
                     const QString& caption)
{
    auto* b = new QRadioButton(caption, parent);
    b->setObjectName(name + '_' + QString::number(index));
    group->addButton(b, index);
    into->addWidget(b);
    return b;
}

} // namespace

InventorySettings::InventorySettings(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    const QString caption = QStringLiteral("Inventory Movement Settings");
    setObjectName(QStringLiteral("InventorySettings"));
    setWindowTitle(caption);
    Dialogs::makeFixed(this);

    auto* heading = Dialogs::heading(caption, this);

    auto* inBox = new QGroupBox(QStringLiteral("Inwards Inventory Movement Through"), this);
    auto* inLayout = new QVBoxLayout(inBox);
    // A button group is exclusive by default, so a ticked button cannot be cleared by clicking it.
    // The inward group has a single button, which therefore stays ticked once chosen.
    m_in = new QButtonGroup(this);
    option(inBox, m_in, inLayout, QStringLiteral("InvIn"), Store::Purchases, QStringLiteral("Purchases"));

    auto* outBox = new QGroupBox(QStringLiteral("Outwards Inventory Movement Through"), this);
    auto* outLayout = new QVBoxLayout(outBox);
    m_out = new QButtonGroup(this);
    option(outBox, m_out, outLayout, QStringLiteral("InvOut"), Store::SaleInvoices,
           QStringLiteral("Sale Invoices"));
    option(outBox, m_out, outLayout, QStringLiteral("InvOut"), Store::DeliveryChallans,
           QStringLiteral("Delivery Challans"));

    auto* save = new QPushButton(QStringLiteral("Save"), this);
    save->setObjectName(QStringLiteral("SaveBttn"));
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelBttn"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(heading);
    outer->addWidget(inBox);
    outer->addWidget(outBox);
    outer->addLayout(buttons);
    // Ties the dialog to its layout's size hint, so it fits its contents and cannot be resized.
    outer->setSizeConstraint(QLayout::SetFixedSize);

    connect(save, &QPushButton::clicked, this, &InventorySettings::save);
    // Nothing is written before Save, so dropping the change is closing.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    try {
        // A stored 23 becomes Purchases and DeliveryChallans, and those two buttons are ticked. A
        // value that names no choice gives ids of 0, for which button() returns null, so both
        // groups stay unticked.
        const Store::Choice shown = Store::choiceFor(Store::load(*m_ctx.AppConn));
        if (QAbstractButton* b = m_in->button(shown.in))
            b->setChecked(true);
        if (QAbstractButton* b = m_out->button(shown.out))
            b->setChecked(true);
    } catch (const DbError& e) {
        Msg::info(this, caption, e.text());
    }
}

void InventorySettings::save()
{
    try {
        // checkedId() is -1 when nothing is ticked; qMax raises that to 0, the enums' value for no
        // choice.
        Store::save(*m_ctx.AppConn, m_ctx, {qMax(0, m_in->checkedId()), qMax(0, m_out->checkedId())});
    } catch (const DbError& e) {
        Msg::info(this, QStringLiteral("Cannot Save"),
                  QStringLiteral("The setting could not be saved: ") + e.text());
        // The dialog stays open with the ticks unchanged, so the user can try again.
        return;
    }
    accept();
}
