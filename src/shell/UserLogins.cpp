/*
 * Shows the stored logins in a list and lets one be added, renamed or given an empty password,
 * with the database work passed to UserLoginsStore. reload() puts the window in its resting state:
 * it fills the list, shows one login and ends any adding. From there addClicked() or a typed
 * change locks the list, and a successful save or a cancel comes back through reload(). m_id is
 * the login on show, and m_adding tells whether saving inserts or renames. Database errors are
 * caught here and shown as messages.
 */
#include "shell/UserLogins.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "shell/UserLoginsStore.h"
#include "ui/Dialogs.h"
#include "ui/Msg.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString Title = QStringLiteral("User Logins");
} // namespace

UserLogins::UserLogins(AppContext& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(QStringLiteral("UserLogins"));
    setWindowTitle(Title);
    Dialogs::makeFixed(this);

    auto* heading = Dialogs::heading(Title, this);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("UserList"));
    m_login = new QLineEdit(this);
    m_login->setObjectName(QStringLiteral("LoginTxt"));
    m_login->setAlignment(Qt::AlignCenter);
    m_login->setMaxLength(UserLoginsStore::MaxNameLength);
    m_login->installEventFilter(this);
    m_userId = new QLineEdit(this);
    m_userId->setObjectName(QStringLiteral("UserID"));
    m_userId->setReadOnly(true);
    m_userId->hide();
    m_type = new QLabel(this);
    m_type->setObjectName(QStringLiteral("UserType"));

    m_add = new QPushButton(QStringLiteral("Add"), this);
    m_add->setObjectName(QStringLiteral("AddBttn"));
    m_save = new QPushButton(QStringLiteral("Save"), this);
    m_save->setObjectName(QStringLiteral("SaveBttn"));
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("CancelBttn"));
    m_reset = new QPushButton(QStringLiteral("Reset Password"), this);
    m_reset->setObjectName(QStringLiteral("SetPwd"));
    // Push buttons in a dialog are auto-default unless told otherwise, so Enter in the name box
    // would press one of them.
    for (QPushButton* b : {m_add, m_save, m_cancel, m_reset})
        b->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Login Name"), m_login);
    form->addRow(QString(), m_type);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_add);
    buttons->addWidget(m_save);
    buttons->addWidget(m_cancel);
    buttons->addWidget(m_reset);
    auto* right = new QVBoxLayout;
    right->addLayout(form);
    right->addStretch();
    right->addLayout(buttons);
    auto* body = new QHBoxLayout;
    body->addWidget(m_list);
    body->addLayout(right);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(heading);
    outer->addLayout(body);

    connect(m_list, &QListWidget::currentRowChanged, this, &UserLogins::showLogin);
    // textEdited fires for typing only, so the setText() in showLogin() does not lock the list
    // through nameEdited().
    connect(m_login, &QLineEdit::textEdited, this, &UserLogins::nameEdited);
    connect(m_add, &QPushButton::clicked, this, &UserLogins::addClicked);
    connect(m_save, &QPushButton::clicked, this, &UserLogins::saveClicked);
    connect(m_cancel, &QPushButton::clicked, this, &UserLogins::cancelClicked);
    connect(m_reset, &QPushButton::clicked, this, &UserLogins::resetClicked);

    reload(0);
}

bool UserLogins::eventFilter(QObject* watched, QEvent* event)
{
    // Entering the name box selects it all; deferred, or the click that gave focus undoes it.
    if (watched == m_login && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_login, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

// Reads the logins again, showing the given one (or the administrator, the first by id).
void UserLogins::reload(int keepId)
{
    // Stays empty when the load fails, so the list is then emptied and no login is shown.
    QList<UserLoginsStore::Login> logins;
    try {
        logins = UserLoginsStore::load(*m_ctx.AppConn);
    } catch (const DbError& e) {
        Msg::info(this, Title, e.text());
    }
    m_adding = false;
    // Clearing and refilling would fire currentRowChanged and run showLogin() on half-built rows;
    // the direct call below runs it once, also when the list is empty.
    const QSignalBlocker block(m_list);
    m_list->clear();
    int row = 0;
    for (const auto& login : logins) {
        auto* item = new QListWidgetItem(login.name, m_list);
        item->setData(Qt::UserRole, login.id);
        if (login.id == keepId)
            row = m_list->count() - 1;
    }
    m_list->setCurrentRow(logins.isEmpty() ? -1 : row);
    showLogin(m_list->currentRow());
    setBrowsing(true);
}

void UserLogins::showLogin(int row)
{
    QListWidgetItem* item = row < 0 ? nullptr : m_list->item(row);
    if (!item) {
        // Id 0 means no login, and stops saveClicked() and resetClicked() before they reach the
        // store.
        m_id = 0;
        m_login->clear();
        m_userId->clear();
        return; // the type label keeps what it said
    }
    m_id = item->data(Qt::UserRole).toInt();
    m_login->setText(item->text());
    m_userId->setText(QString::number(m_id));
    m_type->setText(UserLoginsStore::typeOf(m_id));
}

void UserLogins::setBrowsing(bool browsing)
{
    m_add->setEnabled(browsing);
    m_list->setEnabled(browsing);
    // A login being added has no row yet, so there is no password to reset.
    m_reset->setEnabled(browsing || !m_adding);
}

void UserLogins::nameEdited()
{
    // A typed change must be saved or cancelled before another login is chosen.
    m_add->setEnabled(false);
    m_list->setEnabled(false);
}

void UserLogins::addClicked()
{
    int id = 0;
    try {
        // Asked only to show the id; nothing is reserved, and add() picks the id again when
        // saving.
        id = UserLoginsStore::nextId(*m_ctx.AppConn);
    } catch (const DbError& e) {
        Msg::info(this, Title, e.text());
        return;
    }
    if (id == 0) {
        Msg::info(this, QStringLiteral("Cannot Add"),
                  QStringLiteral("You have already created maximum number of user logins allowed."));
        return;
    }
    // Set before setBrowsing(), which reads it to disable the reset button.
    m_adding = true;
    setBrowsing(false);
    m_id = id;
    m_login->clear();
    m_userId->setText(QString::number(id));
    m_type->setText(UserLoginsStore::typeOf(id));
    m_login->setFocus();
}

void UserLogins::saveClicked()
{
    const QString name = m_login->text();
    if (name.isEmpty()) {
        Msg::info(this, QStringLiteral("Cannot Save"), QStringLiteral("Give login name to save record."));
        return;
    }
    if (m_id == 0)
        return;
    // A new login can be stored under another id than the one shown, so the id add() returns is
    // the one reselected.
    int saved = m_id;
    try {
        if (m_adding)
            saved = UserLoginsStore::add(*m_ctx.AppConn, name);
        else
            UserLoginsStore::rename(*m_ctx.AppConn, m_id, name);
    } catch (const DbError& e) {
        Msg::info(this, QStringLiteral("Cannot Save"), e.text());
        // Without a reload the typed name and the adding state stay, so the user can correct and
        // save again.
        return;
    }
    reload(saved);
}

void UserLogins::cancelClicked()
{
    // A cancelled new login has no row to return to, so the first is shown; a cancelled rename
    // shows its own login again with the stored name.
    reload(m_adding ? 0 : m_id);
}

void UserLogins::resetClicked()
{
    if (m_adding || m_id == 0)
        return;
    try {
        // Nothing on show depends on the password, so there is no reload, and a name being typed
        // is kept.
        UserLoginsStore::resetPassword(*m_ctx.AppConn, m_id);
    } catch (const DbError& e) {
        Msg::info(this, Title, QStringLiteral("The password could not be reset: ") + e.text());
    }
}
