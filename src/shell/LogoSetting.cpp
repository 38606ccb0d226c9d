/*
 * Shows the current logo and lets the user replace or remove it. The logo file in the program
 * folder is the only state: both button handlers change it through LogoFile and then call
 * showLogo(), which reads the file again, so the preview follows what is on disk even after a
 * failure. The file to use comes from a replaceable chooser, by default a file dialog.
 */
#include "shell/LogoSetting.h"

#include "shell/AppContext.h"
#include "shell/LogoFile.h"
#include "ui/Dialogs.h"
#include "ui/Msg.h"

#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString Title = QStringLiteral("Logo Settings");

QString chooseWithDialog(QWidget* parent)
{
    QFileDialog dialog(parent, QStringLiteral("Select Logo (.jpg Pictures Only)"), QDir::rootPath(),
                       QStringLiteral("Pictures (*.jpg *.gif)"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setDefaultSuffix(QStringLiteral("jpg"));
    // A cancelled dialog gives an empty string, which newClicked() takes as no choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

} // namespace

LogoSetting::LogoSetting(AppContext& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_choose(chooseWithDialog)
{
    setObjectName(QStringLiteral("LogoSetting"));
    setWindowTitle(Title);
    Dialogs::makeFixed(this);

    auto* above = new QLabel(QStringLiteral("Note: Only .jpeg or .gif files can be set as logo."), this);
    auto* below = new QLabel(
        QStringLiteral(
            "Your selected logo will be printed on your documents, such as invoices etc. If you select "
            "not to show logo then no logo will be printed. Make sure that your logo size is displayed "
            "correctly here to print nicely."),
        this);
    below->setWordWrap(true);

    // The picture at its own size, cut to the box.
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("LogoImg"));
    m_image->setFixedSize(PreviewWidth, PreviewHeight);
    m_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Has the same fixed size as the picture label. Just one of the two is visible at a time, so
    // swapping them does not shift the layout.
    m_noLogo = new QLabel(QStringLiteral("No Logo"), this);
    m_noLogo->setObjectName(QStringLiteral("NoLogoLbl"));
    m_noLogo->setFixedSize(PreviewWidth, PreviewHeight);
    m_noLogo->setAlignment(Qt::AlignCenter);

    m_new = new QPushButton(QStringLiteral("Set New Logo"), this);
    m_new->setObjectName(QStringLiteral("NewBttn"));
    m_clear = new QPushButton(QStringLiteral("Do Not Show Logo"), this);
    m_clear->setObjectName(QStringLiteral("NoLogoBttn"));
    // Keeps QDialog from making either button the default one that Enter presses.
    for (QPushButton* b : {m_new, m_clear})
        b->setAutoDefault(false);

    auto* preview = new QHBoxLayout;
    preview->addStretch();
    preview->addWidget(m_image);
    preview->addWidget(m_noLogo);
    preview->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_new);
    buttons->addWidget(m_clear);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(above);
    outer->addLayout(preview);
    outer->addWidget(below);
    outer->addLayout(buttons);
    setFixedWidth(420);

    connect(m_new, &QPushButton::clicked, this, &LogoSetting::newClicked);
    connect(m_clear, &QPushButton::clicked, this, &LogoSetting::noLogoClicked);

    // Needs both preview labels, so it comes after they are created.
    showLogo();
}

void LogoSetting::keyPressEvent(QKeyEvent* event)
{
    // Esc presses "Do Not Show Logo" rather than closing the window.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        // click() runs noLogoClicked() just as the mouse would, so a plain Esc removes the logo
        // file. The return keeps the key from QDialog, which would close the window.
        m_clear->click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void LogoSetting::showLogo()
{
    QPixmap picture;
    // The picture stays null when there is no file or when it cannot be decoded; both cases show
    // "No Logo". No format is named in the load, so Qt probes the content, as a GIF is also stored
    // under the .jpg name.
    if (LogoFile::exists(m_ctx.ProgramDir))
        picture.load(LogoFile::path(m_ctx.ProgramDir));
    const bool shown = !picture.isNull();
    m_image->setPixmap(picture);
    m_image->setVisible(shown);
    m_noLogo->setVisible(!shown);
}

void LogoSetting::newClicked()
{
    // An empty std::function would throw when called, so it counts as a cancelled choice. The
    // working folder is reset before the answer is tested, which covers cancelling too.
    const QString chosen = m_choose ? m_choose(this) : QString();
    // Relative names of the program resolve against its folder, whatever the chooser did.
    if (!m_ctx.ProgramDir.isEmpty())
        QDir::setCurrent(m_ctx.ProgramDir);
    if (chosen.isEmpty())
        return;

    QString error;
    switch (LogoFile::replace(m_ctx.ProgramDir, chosen, &error)) {
    case LogoFile::Result::Replaced:
    case LogoFile::Result::Unchanged:
        break;
    // LogoFile::replace() also gives this result for a file that is held open as a data file,
    // which it refuses to read.
    case LogoFile::Result::NotAPicture:
        Msg::info(this, QStringLiteral("Cannot Set Logo"),
                  QStringLiteral("The chosen file is not a picture. Choose a .jpg or .gif picture; the logo "
                                 "has not been changed."));
        break;
    // The only result for which replace() fills error, with the reason from reading the source or
    // writing the copy.
    case LogoFile::Result::CopyFailed:
        Msg::info(this, QStringLiteral("Cannot Set Logo"),
                  QStringLiteral("The picture could not be copied into the program folder; the logo has not "
                                 "been changed.\n") +
                      error);
        break;
    }
    showLogo();
}

void LogoSetting::noLogoClicked()
{
    // With no logo file there is nothing to remove, and the preview is left as it is.
    if (!LogoFile::exists(m_ctx.ProgramDir))
        return;
    if (!LogoFile::clear(m_ctx.ProgramDir))
        Msg::info(this, QStringLiteral("Cannot Remove Logo"),
                  QStringLiteral("The logo file could not be removed from the program folder."));
    // Runs after a failed removal as well, so a logo that is still there stays in view.
    showLogo();
}
