/*
 * Runs the start-up dialog: it opens the configured book, offers the users and financial years
 * stored in it, checks the password and hands the open connection to the main window. start() has
 * to succeed first, because both button handlers return at once while the database is closed or a
 * list has no choice. The dialog holds the connection until continueClicked() moves it into the
 * main window, and closing or finishing the dialog ends in release(). Database errors thrown as
 * DbError are caught here and shown as messages.
 */
#include "shell/LoginForm.h"

#include "data/ConnectionSettings.h"
#include "shell/AppContext.h"
#include "shell/Parent.h"
#include "shell/PasswordStore.h"
#include "shell/Session.h"
#include "shell/StartupRepairs.h"
#include "ui/Msg.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QString AppTitle = QStringLiteral("Brevora");
}

LoginForm::LoginForm(const QString& programDir, QWidget* parent) : QDialog(parent), m_programDir(programDir)
{
    setObjectName(QStringLiteral("LoginForm"));
    setWindowTitle(AppTitle);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);

    m_user = new QComboBox(this);
    m_user->setObjectName(QStringLiteral("UserCombo"));
    m_year = new QComboBox(this);
    m_year->setObjectName(QStringLiteral("FYear"));
    m_pwd = new QLineEdit(this);
    m_pwd->setObjectName(QStringLiteral("PWD"));
    m_pwd->setEchoMode(QLineEdit::Password);
    m_pwd->setMaxLength(20);
    m_pwd->setStyleSheet(QStringLiteral("lineedit-password-character: 120;")); // 'x'

    m_ok = new QPushButton(QStringLiteral("Continue"), this);
    m_ok->setObjectName(QStringLiteral("OkBttn"));
    m_ok->setToolTip(QStringLiteral("Continue"));
    // Enter presses Continue. The other two buttons turn autoDefault off, so giving them the focus
    // does not take the default role away.
    m_ok->setDefault(true);
    m_setDefault = new QPushButton(QStringLiteral("Set as Default"), this);
    m_setDefault->setObjectName(QStringLiteral("SetDefault"));
    m_setDefault->setToolTip(QStringLiteral("Set as Defualt Financial Year"));
    m_setDefault->setAutoDefault(false);
    m_exit = new QPushButton(QStringLiteral("Exit"), this);
    m_exit->setObjectName(QStringLiteral("ExitBttn"));
    m_exit->setAutoDefault(false);

    m_book = new QLabel(this);
    m_book->setObjectName(QStringLiteral("BookLbl"));
    m_book->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Book"), m_book);
    form->addRow(QStringLiteral("Login"), m_user);
    form->addRow(QStringLiteral("Financial Year"), m_year);
    form->addRow(QStringLiteral("Password"), m_pwd);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_ok);
    buttons->addWidget(m_setDefault);
    buttons->addWidget(m_exit);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(form);
    outer->addLayout(buttons);

    connect(m_ok, &QPushButton::clicked, this, &LoginForm::continueClicked);
    connect(m_setDefault, &QPushButton::clicked, this, &LoginForm::setDefaultClicked);
    connect(m_exit, &QPushButton::clicked, this, &QWidget::close);
    connect(m_user, &QComboBox::currentIndexChanged, this, &LoginForm::updateButtons);
    connect(m_year, &QComboBox::currentIndexChanged, this, &LoginForm::updateButtons);
    // Sets the first state by hand: the lists are still empty, so no index change has been
    // signalled and the buttons would start enabled.
    updateButtons();

    // The size must be settled before centring, which uses half of it. On an available area of
    // 1920 x 1040 at the origin, a 300 x 200 dialog moves to (959 - 149, 519 - 99) = (810, 420).
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

LoginForm::~LoginForm() = default;

Parent* LoginForm::mainWindow() const
{
    // m_main is a QPointer, so this turns null again once the main window has been closed and
    // deleted.
    return m_main;
}

bool LoginForm::start()
{
    const ConnectionSettings settings = ConnectionSettings::load(m_programDir);
    QString error;
    const bool opened = settings.onServer() ? m_db.open(settings.server, settings.databasePassword, &error)
                                            : m_db.open(settings.absoluteDataFile(m_programDir), &error);
    if (opened) {
        m_book->setText(m_db.bookName());
        try {
            const Session::Choices choices = Session::loadChoices(m_db);
            // The name is only shown; the ID goes along as item data, which the handlers read
            // back. Adding the first item to an empty combo box selects it, so the index is set
            // explicitly once the lists are filled.
            for (int r = 0; r < choices.users.recordCount(); ++r)
                m_user->addItem(choices.users.value(r, QStringLiteral("UserName")).toString(),
                                choices.users.value(r, QStringLiteral("UserID")));
            for (int r = 0; r < choices.years.recordCount(); ++r)
                m_year->addItem(choices.years.value(r, QStringLiteral("Abbreviation")).toString(),
                                choices.years.value(r, QStringLiteral("FYID")));
            // A stored default that no longer exists leaves the list without a choice.
            m_user->setCurrentIndex(m_user->findData(choices.defaultUser));
            m_year->setCurrentIndex(m_year->findData(choices.defaultYear));
            // Bringing an older large book up to date can take a while, once.
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
            // Puts the cursor back on the normal return and also when the repairs throw, in which
            // case it is restored before the catch block runs.
            const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
            const QString shared = StartupRepairs::run(m_db).text();
            if (!shared.isEmpty())
                Msg::info(this, AppTitle, shared);
            return true;
        } catch (const DbError& e) {
            // Damage names the file itself.
            error = m_db.isDamaged() ? e.text()
                    : m_db.dialect().isServer()
                        ? QStringLiteral("The server book %1 cannot be read: %2").arg(m_db.bookName(), e.text())
                        : QStringLiteral("The data file \"%1\" cannot be read: %2").arg(m_db.path(), e.text());
            // Closed only after the message is built, since that text asks m_db for its damage
            // state, dialect, name or path.
            m_db.close();
            m_book->clear();
        }
    }
    // Both failures meet here: error was filled either by open() or by the catch block.
    Msg::info(this, AppTitle, error + QStringLiteral("\n\nBrevora cannot start."));
    return false;
}

void LoginForm::updateButtons()
{
    // Neither button means anything until both lists hold a choice.
    const bool chosen = m_user->currentIndex() >= 0 && m_year->currentIndex() >= 0;
    m_ok->setEnabled(chosen);
    m_setDefault->setEnabled(chosen);
}

void LoginForm::continueClicked()
{
    // Repeats the test behind the enabled state and adds the open connection, so the item data
    // read below belongs to a real choice.
    if (!m_db.isOpen() || m_user->currentIndex() < 0 || m_year->currentIndex() < 0)
        return;
    const int userId = m_user->currentData().toInt();
    const int fyid = m_year->currentData().toInt();
    AppContext ctx;
    ctx.ProgramDir = m_programDir;
    try {
        if (!PasswordStore::VerifyPassword(m_db, userId, m_pwd->text())) {
            // The dialog stays open with the user and year kept, ready for another try.
            m_pwd->clear();
            m_pwd->setFocus();
            Msg::info(this, QStringLiteral("Wrong Password"),
                      QStringLiteral("The password provided is incorrect! Please try again!"));
            return;
        }
        // The main window's load reads the context, so it is complete before the window exists.
        Session::fillContext(ctx, m_db, userId, fyid);
        ctx.InvoiceClosing = ConnectionSettings::load(m_programDir).invoiceClosingLine;
    } catch (const DbError& e) {
        Msg::info(this, AppTitle, e.text());
        return;
    }

    // Both texts are taken now because ctx is moved into the main window two lines on and must not
    // be read afterwards.
    const QString panel = Session::yearPanelText(ctx.FYStart, ctx.FYEnd);
    const QString caption = AppTitle + QStringLiteral(" - ") + ctx.BizName;
    auto main = std::make_unique<Parent>(std::move(ctx));
    main->setAttribute(Qt::WA_DeleteOnClose);
    try {
        // The main window goes on on this connection: a second one would only be a second
        // chance to lose the locks on the file.
        main->load(std::move(m_db));
    } catch (const DbError& e) {
        // The window has not been shown yet, so it is destroyed here rather than by
        // WA_DeleteOnClose.
        main.reset();
        Msg::info(this, AppTitle, e.text() + QStringLiteral("\n\nBrevora cannot go on."));
        close();
        return;
    }
    main->setYearPanel(panel);
    main->setWindowTitle(caption);
    // Opens maximised; the geometry also holds where no window manager honours the state.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        main->setGeometry(screen->availableGeometry());
    main->showMaximized();
    // The unique_ptr has to let go, or it would delete the window at the end of this method and
    // again on close.
    m_main = main.release(); // deletes itself when closed
    close();
}

void LoginForm::setDefaultClicked()
{
    if (!m_db.isOpen() || m_user->currentIndex() < 0 || m_year->currentIndex() < 0)
        return;
    try {
        // Stores the IDs of the current choice, not the names. Success gives no message and leaves
        // the dialog open.
        Session::setDefaults(m_db, m_user->currentData().toInt(), m_year->currentData().toInt());
    } catch (const DbError& e) {
        Msg::info(this, AppTitle, e.text());
    }
}

void LoginForm::release()
{
    m_db.close();
}

void LoginForm::done(int result)
{
    // Esc arrives here through reject(). The connection is let go only after QDialog has finished
    // the dialog.
    QDialog::done(result);
    release();
}

void LoginForm::closeEvent(QCloseEvent* event)
{
    // For a visible dialog QDialog answers the close with reject(), which runs done(), so
    // release() can run twice for one close. An ignored event leaves the dialog open, hence the
    // test.
    QDialog::closeEvent(event);
    if (event->isAccepted())
        release();
}
