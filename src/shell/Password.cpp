/*
 * Lets a user replace a login password after proving the old one. The constructor builds the form
 * and fills the user list, selecting the current user and enabling the list only for user id 1.
 * Saving works out whose row is meant, has PasswordStore check the old password, compares the two
 * new entries and then stores the new one. A refusal or a database error shows a message and
 * leaves the dialog open; a completed write closes it as accepted.
 */
#include "shell/Password.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "shell/PasswordStore.h"
#include "ui/Dialogs.h"
#include "ui/Msg.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The three password boxes come from here, so the 20-character limit applies to the old password
// as well as to the new ones.
QLineEdit* passwordBox(QWidget* parent, const QString& name)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setEchoMode(QLineEdit::Password);
    box->setMaxLength(20);
    box->setStyleSheet(QStringLiteral("lineedit-password-character: 42;")); // '*'
    return box;
}
} // namespace

Password::Password(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("Password"));
    setWindowTitle(QStringLiteral("Password Settings"));
    Dialogs::makeFixed(this);

    auto* heading = Dialogs::heading(QStringLiteral("Password Settings"), this);

    m_user = new QComboBox(this);
    m_user->setObjectName(QStringLiteral("UserCombo"));
    m_old = passwordBox(this, QStringLiteral("OldPwd"));
    m_new = passwordBox(this, QStringLiteral("NewPwd"));
    m_new2 = passwordBox(this, QStringLiteral("NewPwd2"));
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("ChangePwd"));
    m_save->setToolTip(QStringLiteral("Save New Password"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelBttn"));
    m_cancel->setToolTip(QStringLiteral("Cancel"));

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Software User "), m_user);
    form->addRow(QStringLiteral("Old Password "), m_old);
    form->addRow(QStringLiteral("New Password "), m_new);
    form->addRow(QStringLiteral("Re-Type New Password "), m_new2);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(heading);
    outer->addLayout(form);
    outer->addLayout(buttons);
    outer->setSizeConstraint(QLayout::SetFixedSize);

    connect(m_save, &QPushButton::clicked, this, &Password::save);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject); // Esc does the same

    try {
        const Recordset users =
            m_ctx.AppConn->query(QStringLiteral("SELECT UserID, UserName FROM users ORDER BY UserName"));
        // The id travels as item data beside the visible name, so findData() and targetUser() work
        // on ids and two users with the same name stay distinct.
        for (int r = 0; r < users.recordCount(); ++r)
            m_user->addItem(users.value(r, QStringLiteral("UserName")).toString(),
                            users.value(r, QStringLiteral("UserID")));
    } catch (const DbError& e) {
        Msg::info(this, QStringLiteral("Password Settings"), e.text());
    }
    // findData() gives -1 when the id is not in the list, for instance after a failed query, and
    // the box then shows no selection.
    m_user->setCurrentIndex(m_user->findData(m_ctx.AppUser));
    m_user->setEnabled(m_ctx.AppUser == 1);
}

int Password::targetUser() const
{
    // An operator's own row, whatever the (disabled) list may hold.
    if (m_ctx.AppUser != 1)
        return m_ctx.AppUser;
    // With nothing selected the id is 0, which VerifyPassword() answers with false as long as no
    // row carries that id.
    return m_user->currentIndex() < 0 ? 0 : m_user->currentData().toInt();
}

void Password::save()
{
    // Taken once, so the row whose old password is checked is also the row that gets the new one.
    const int userId = targetUser();
    try {
        // A clear stored value that matches is rewritten in marked form by this very call, so the
        // row can change even if the mismatch below then ends the save.
        if (!PasswordStore::VerifyPassword(*m_ctx.AppConn, userId, m_old->text())) {
            m_old->clear();
            m_new->clear();
            m_new2->clear();
            m_old->setFocus();
            Msg::info(this, QStringLiteral("Wrong Password"),
                      QStringLiteral("The old password provided is incorrect! Please try again!"));
            return;
        }
        // The old password has passed by now and stays in its box, so only the new one has to be
        // typed again.
        if (m_new->text() != m_new2->text()) {
            m_new->clear();
            m_new2->clear();
            m_new->setFocus();
            Msg::info(this, QStringLiteral("Password Mismatch"),
                      QStringLiteral("Please re-type your new password!"));
            return;
        }
        // StorePassword() does no check of its own, so this call must stay behind both tests
        // above.
        PasswordStore::StorePassword(*m_ctx.AppConn, userId, m_new->text());
    } catch (const DbError& e) {
        Msg::info(this, QStringLiteral("Password Settings"),
                  QStringLiteral("The password could not be saved: ") + e.text());
        return;
    }
    accept();
}
