/*
 * Paints the about picture in memory and shows it in a dialog of exactly that size, centred on the
 * primary screen. The picture is drawn by a static function, so it can be made without the dialog.
 */
#include "shell/About.h"
#include "ui/Dialogs.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QColor DarkGrey(64, 64, 64);
} // namespace

About::About(AppContext& ctx, QWidget* parent) : QDialog(parent)
{
    Q_UNUSED(ctx);
    setObjectName(QStringLiteral("About"));
    setWindowTitle(QStringLiteral("Brevora"));
    Dialogs::makeFixed(this);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, DarkGrey);
    setPalette(pal);
    setAutoFillBackground(true);

    const QPixmap pic = picture();
    auto* image = new QLabel(this);
    image->setObjectName(QStringLiteral("AboutImg"));
    image->setPixmap(pic);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(image);
    // The margins are zero, so the picture fills the dialog. The size must be set before the
    // centring below, which reads it.
    setFixedSize(pic.size());

    // Without a primary screen the position is left alone. An available area of 1920 by 1040
    // starting at 0, 0 puts the 420 by 240 dialog at 750, 400.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size());
        frame.moveCenter(screen->availableGeometry().center());
        move(frame.topLeft());
    }
}

QPixmap About::picture()
{
    QPixmap pic(420, 240);
    pic.fill(DarkGrey);
    QPainter p(&pic);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(230, 230, 230));

    QFont title(QStringLiteral("Sans Serif"));
    title.setPixelSize(44);
    title.setBold(true);
    p.setFont(title);
    p.drawText(QRect(0, 40, pic.width(), 70), Qt::AlignCenter, QStringLiteral("Brevora"));

    QFont line(QStringLiteral("Sans Serif"));
    line.setPixelSize(15);
    p.setFont(line);
    p.drawText(QRect(0, 115, pic.width(), 24), Qt::AlignCenter, QStringLiteral("Accounting and Inventory"));
    const QString version = QCoreApplication::applicationVersion();
    // Each text has a fixed rectangle, so leaving out an empty version moves nothing else.
    if (!version.isEmpty())
        p.drawText(QRect(0, 140, pic.width(), 24), Qt::AlignCenter, QStringLiteral("Version ") + version);

    p.setPen(QColor(150, 150, 150));
    p.drawLine(60, 185, pic.width() - 60, 185);
    return pic;
}
