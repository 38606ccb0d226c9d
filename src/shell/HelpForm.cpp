/*
 * Builds a fixed-size window for one help topic, entirely in the constructor: it lays out a
 * heading above a text browser, reads the row that the context's HelpID names, and centres itself
 * on the screen. The context is not kept, so a later change of HelpID does not affect an open
 * window.
 */
#include "shell/HelpForm.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "ui/Msg.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTextBrowser>
#include <QVBoxLayout>

HelpForm::HelpForm(AppContext& ctx, QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("HelpForm"));
    setWindowTitle(QStringLiteral("Troubleshooting"));
    // The full set of flags replaces the dialog defaults, leaving a title, a close button and, on
    // Windows, a border that cannot be resized.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette grey = palette();
    grey.setColor(QPalette::Window, QColor(0xC0, 0xC0, 0xC0));
    setPalette(grey);

    m_heading = new QLabel(this);
    m_heading->setObjectName(QStringLiteral("HeadingLbl"));
    m_heading->setWordWrap(true);
    // The heading is shown literally, with any markup in it visible as text, whereas the topic's
    // text is rendered as HTML.
    m_heading->setTextFormat(Qt::PlainText);
    QFont font = m_heading->font();
    font.setBold(true);
    font.setItalic(true);
    font.setPointSizeF(font.pointSizeF() * 1.3);
    m_heading->setFont(font);
    QPalette darkRed = m_heading->palette();
    darkRed.setColor(QPalette::WindowText, QColor(0x80, 0x00, 0x00));
    m_heading->setPalette(darkRed);

    m_text = new QTextBrowser(this);
    m_text->setObjectName(QStringLiteral("RichTextBox1"));
    // The topic is the whole content: its links lead nowhere inside the program.
    m_text->setOpenLinks(false);
    m_text->setOpenExternalLinks(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_heading);
    layout->addWidget(m_text, 1);
    setFixedSize(560, 420);

    try {
        // Thrown inside the try so that a closed database gives the same message as a failed
        // query; the window is still built, only empty.
        if (!ctx.AppConn)
            throw DbError(QStringLiteral("The database is not open."));
        const Recordset topic = ctx.AppConn->query(
            QStringLiteral("SELECT Heading, Matter FROM helpindex WHERE ID = ?"), {ctx.HelpID});
        if (!topic.isEmpty()) {
            m_heading->setText(topic.value(0, QStringLiteral("Heading")).toString());
            m_text->setHtml(topic.value(0, QStringLiteral("Matter")).toString());
        }
    } catch (const DbError& e) {
        Msg::info(this, QStringLiteral("Troubleshooting"),
                  QStringLiteral("The help topic could not be read: ") + e.text());
    }

    // Relies on the fixed size set above. On an available area of 1920 by 1040 at the origin, the
    // centre (959, 519) less the window's own (279, 209) puts the corner at (680, 310).
    if (const QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
}
