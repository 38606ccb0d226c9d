/*
 * Lets the user pick a financial year and copies its closing balances or stock into the current
 * year's opening. importBalances first has OpeningImport check the choice, then asks for
 * confirmation, runs the import with a progress dialog, and finally calls the hand-over callback
 * so the window behind reloads. The kind given to the constructor selects the captions, the checks
 * and which import runs. A refusal, a No or a database error returns false and leaves the dialog
 * open.
 */
#include "documents/opening/OpeningFYImport.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "ui/MatchCombo.h"
#include "ui/Msg.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

OpeningFYImport::OpeningFYImport(OpeningImport::Kind kind, AppContext& ctx, std::function<void()> handOver,
                                 QWidget* parent)
    : QDialog(parent), m_kind(kind), m_ctx(ctx), m_handOver(std::move(handOver))
{
    const bool accounts = kind == OpeningImport::Kind::Accounts;
    setObjectName(accounts ? QStringLiteral("OpeningFYAcc") : QStringLiteral("OpeningFYInv"));
    setWindowTitle(QStringLiteral("Import Opening Balances"));
    auto* layout = new QVBoxLayout(this);
    auto* note =
        new QLabel(accounts ? QStringLiteral("NOTE: This will import all accounts balances from a previous "
                                             "year selected. Balances imported before are replaced.")
                            : QStringLiteral("NOTE: This will import all items balances from a previous "
                                             "year selected. Balances imported before are replaced."),
                   this);
    note->setObjectName(QStringLiteral("Label1"));
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* label = new QLabel(QStringLiteral("Select Financial Year to Import Balances from"), this);
    label->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(label);
    m_years = new MatchCombo(this);
    m_years->setObjectName(QStringLiteral("FinYearList"));
    m_years->setRows(
        ctx.AppConn->query(QStringLiteral("SELECT FYID, Abbreviation FROM FinancialYear ORDER BY "
                                          "Abbreviation")),
        QStringLiteral("FYID"), QStringLiteral("Abbreviation"));
    // Starts with no year chosen, so pressing Import without picking one is refused instead of
    // taking the first row.
    m_years->showText(QString());
    layout->addWidget(m_years);
    m_import = new QPushButton(QStringLiteral("Import Balances"), this);
    m_import->setObjectName(QStringLiteral("ImportBttn"));
    layout->addWidget(m_import);
    connect(m_import, &QPushButton::clicked, this, [this] {
        if (importBalances())
            accept();
    });
    if (accounts) {
        // A failure here is only reported: importAccounts makes sure of the account again inside
        // its own transaction.
        try {
            OpeningImport::ensureProfitAccount(*ctx.AppConn);
        } catch (const DbError& e) {
            Msg::info(this, QStringLiteral("Database Error"), e.text());
        }
    }
}

bool OpeningFYImport::importBalances()
{
    const Database& db = *m_ctx.AppConn;
    const QVariant chosen = m_years->matchedId();
    // A year that matches nothing is passed on as empty and turned down by refusal, so year holds
    // a value wherever it is dereferenced below.
    const std::optional<int> year = chosen.isNull() ? std::nullopt : std::optional<int>(chosen.toInt());
    const bool accounts = m_kind == OpeningImport::Kind::Accounts;
    try {
        if (const auto refused = OpeningImport::refusal(db, m_ctx, m_kind, year)) {
            Msg::info(this, refused->title, refused->text);
            return false;
        }
        const QString what = accounts ? QStringLiteral("accounts") : QStringLiteral("items");
        if (OpeningImport::holdsImport(db, m_ctx, m_kind)) {
            if (!Msg::yesNo(
                    this, QStringLiteral("Import Confirmation"),
                    QStringLiteral("This year's opening already holds imported ") + what +
                        QStringLiteral(" balances. Do you want to replace them with the balances of the "
                                       "year selected?")))
                return false;
        } else if (!Msg::yesNo(this, QStringLiteral("Import Confirmation"),
                               QStringLiteral("Are you sure, you want to import ") + what +
                                   QStringLiteral(" balances?"))) {
            return false;
        }
    } catch (const DbError& e) {
        Msg::info(this, QStringLiteral("Database Error"), e.text());
        return false;
    }

    // A window-modal QProgressDialog handles pending events in setValue, so a second click could
    // arrive while the import runs; the disabled button stops it.
    m_import->setEnabled(false);
    QProgressDialog progress(QStringLiteral("Importing balances..."), QString(), 0, 1, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(500);
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // The bar starts at 0 of 1 and takes its length from the first report: 5 steps for accounts, 3
    // for stock.
    const OpeningImport::Progress step = [&progress](int done, int steps) {
        progress.setMaximum(steps);
        progress.setValue(done);
    };
    bool written = false;
    try {
        if (accounts)
            OpeningImport::importAccounts(db, m_ctx, *year, step);
        else
            OpeningImport::importStock(db, m_ctx, *year, step);
        written = true;
    } catch (const OpeningStore::Refused& r) {
        // The import checks the choice again in its transaction, so it can still refuse here. The
        // cursor is restored before the message, since override cursors stack and each set needs
        // one restore.
        QGuiApplication::restoreOverrideCursor();
        Msg::info(this, r.refusal().title, r.refusal().text);
        m_import->setEnabled(true);
        return false;
    } catch (const DbError& e) {
        QGuiApplication::restoreOverrideCursor();
        Msg::info(this, QStringLiteral("Database Error"),
                  QStringLiteral("The balances could not be imported; nothing was changed: ") + e.text());
        m_import->setEnabled(true);
        return false;
    }
    QGuiApplication::restoreOverrideCursor();
    // Runs before the caller accepts the dialog; the button stays disabled because success closes
    // it.
    if (written && m_handOver)
        m_handOver();
    return written;
}
