// The back-up program the main program starts from the program folder ("Back-Up Utility.exe"):
// copies the book named in connection.ini (the data file, or a server book through pg_dump) into
// Backups beside the program as soon as it starts (the user has just asked for a back-up), says
// where the copy went, and makes further copies into a folder the user picks.
#include "data/Backup.h"
#include "data/ConnectionSettings.h"
#include "ui/Msg.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString Title = QStringLiteral("Back-Up Utility");

// The folder box is the only record of where copies go: the constructor fills it, the picker
// replaces its text, and backUp reads it afresh on each run.
class BackupWindow : public QDialog
{
public:
    BackupWindow(const ConnectionSettings& settings, const QString& programDir, const QString& folder)
        : m_settings(settings), m_dataFile(settings.absoluteDataFile(programDir))
    {
        setWindowTitle(Title);
        auto* file = new QLabel(
            settings.onServer() ? settings.server.name() : QDir::toNativeSeparators(m_dataFile), this);
        file->setTextInteractionFlags(Qt::TextSelectableByMouse);
        m_folder = new QLineEdit(QDir::toNativeSeparators(folder), this);
        m_folder->setObjectName(QStringLiteral("FolderTxt"));
        // Typing is shut off, so the folder is either the one passed in or one chosen in the
        // picker.
        m_folder->setReadOnly(true);
        m_folder->setMinimumWidth(360);
        auto* choose = new QPushButton(QStringLiteral("Choose Folder..."), this);
        // Buttons in a QDialog are auto-default, so Enter would press whichever has the focus.
        // With this off here and on Close, Enter stays with Back Up.
        choose->setAutoDefault(false);
        auto* start = new QPushButton(QStringLiteral("Back Up"), this);
        start->setDefault(true);
        auto* close = new QPushButton(QStringLiteral("Close"), this);
        close->setAutoDefault(false);

        auto* where = new QHBoxLayout;
        where->addWidget(m_folder, 1);
        where->addWidget(choose);
        auto* form = new QFormLayout;
        form->addRow(settings.onServer() ? QStringLiteral("Book") : QStringLiteral("Data file"), file);
        form->addRow(QStringLiteral("Save the copy in"), where);
        auto* buttons = new QHBoxLayout;
        buttons->addStretch(1);
        buttons->addWidget(start);
        buttons->addWidget(close);
        auto* outer = new QVBoxLayout(this);
        outer->addLayout(form);
        outer->addLayout(buttons);

        connect(choose, &QPushButton::clicked, this, [this] {
            const QString picked = QFileDialog::getExistingDirectory(
                this, QStringLiteral("Save the back-up in"), m_folder->text());
            // A cancelled picker returns an empty string; the earlier folder then stays.
            if (!picked.isEmpty())
                m_folder->setText(QDir::toNativeSeparators(picked));
        });
        connect(start, &QPushButton::clicked, this, &BackupWindow::backUp);
        connect(close, &QPushButton::clicked, this, &QDialog::accept);
    }

    // Runs on the window's own thread, so the window does not respond until the copy ends. The
    // result's message is shown whether the copy succeeded or not.
    void backUp()
    {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The box shows the platform's separators; Qt paths use forward slashes, so on Windows
        // D:\Copies becomes D:/Copies again.
        const QString folder = QDir::fromNativeSeparators(m_folder->text());
        const QDateTime now = QDateTime::currentDateTime();
        const Backup::Result result =
            m_settings.onServer() ? Backup::run(m_settings.server, m_settings.databasePassword, folder, now)
                                  : Backup::run(m_dataFile, folder, now);
        // The override cursor covers the whole application and would otherwise stay over the
        // message box, which waits for the user.
        QApplication::restoreOverrideCursor();
        Msg::info(this, Title, result.message);
    }

private:
    ConnectionSettings m_settings;
    // Worked out once in the constructor; with a server book neither the label nor backUp reads
    // it.
    QString m_dataFile;
    QLineEdit* m_folder = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // Set before the window is made, so that default-constructed QLocale objects format alike
    // whatever the system's regional settings.
    QLocale::setDefault(QLocale::c());
    const QString programDir = QCoreApplication::applicationDirPath();
    BackupWindow window(ConnectionSettings::load(programDir), programDir, Backup::defaultFolder(programDir));
    window.show();
    // The zero timer fires only once exec runs the event loop, so the first copy starts there and
    // not before it. It goes into the default folder, as the user has had no chance to pick
    // another.
    QTimer::singleShot(0, &window, &BackupWindow::backUp);
    return app.exec();
}
