/*
 * Shows a document one page at a time, with zoom, printing and saving as PDF. Page and zoom
 * changes store a bounded value and then call refresh(), which alone redraws the page and sets the
 * navigation buttons. Printing may replace the held document with one laid out for the chosen
 * paper. Callers come in through showModal(), where an installed hook receives the document in
 * place of the dialog.
 */
#include "print/PreviewDlg.h"

#include "print/PrintOutput.h"
#include "print/Renderer.h"
#include "ui/Msg.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace Print {

namespace {
// The one hook shared by the whole program, created on first use so that it exists however early
// setHook() is called. It is returned by reference so that setHook() can replace it.
PreviewDlg::Hook& hook()
{
    static PreviewDlg::Hook h;
    return h;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    // Push buttons in a dialog are auto-default, so without this Enter could press one of them
    // unasked.
    b->setAutoDefault(false);
    return b;
}
} // namespace

PreviewDlg::PreviewDlg(Document doc, QWidget* parent) : QDialog(parent), m_doc(std::move(doc))
{
    setObjectName(QStringLiteral("PreviewDlg"));
    setWindowTitle(m_doc.title);
    setSizeGripEnabled(true);

    auto* bar = new QHBoxLayout;
    m_first = button(this, "FirstBttn", QStringLiteral("|<"));
    m_prev = button(this, "PrevBttn", QStringLiteral("<"));
    m_pageLbl = new QLabel(this);
    m_pageLbl->setObjectName(QStringLiteral("PageLbl"));
    m_next = button(this, "NextBttn", QStringLiteral(">"));
    m_last = button(this, "LastBttn", QStringLiteral(">|"));
    m_zoomList = new QComboBox(this);
    m_zoomList->setObjectName(QStringLiteral("ZoomList"));
    // Each entry carries its factor as data, 75% as 0.75, so the handler need not parse the
    // caption.
    for (int z : {50, 75, 100, 125, 150, 200})
        m_zoomList->addItem(QStringLiteral("%1%").arg(z), z / 100.0);
    // Chosen before the signal is connected below; otherwise setZoom() would call refresh() while
    // m_view does not exist yet.
    m_zoomList->setCurrentIndex(m_zoomList->findData(1.0));
    auto* print = button(this, "PrintBttn", QStringLiteral("&Print..."));
    auto* pdf = button(this, "PdfBttn", QStringLiteral("Save as P&DF..."));
    auto* close = button(this, "CloseBttn", QStringLiteral("&Close"));
    for (QWidget* w :
         {static_cast<QWidget*>(m_first), static_cast<QWidget*>(m_prev), static_cast<QWidget*>(m_pageLbl),
          static_cast<QWidget*>(m_next), static_cast<QWidget*>(m_last), static_cast<QWidget*>(m_zoomList)})
        bar->addWidget(w);
    bar->addStretch();
    bar->addWidget(print);
    bar->addWidget(pdf);
    bar->addWidget(close);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("PageArea"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    // No parent is needed, as the scroll area takes ownership in setWidget(). It does not size the
    // label itself by default, so refresh() must resize it to each image.
    m_view = new QLabel;
    m_view->setObjectName(QStringLiteral("PageView"));
    m_scroll->setWidget(m_view);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(m_scroll, 1);
    resize(900, 700);

    // The four buttons pass their target unchecked and leave the limits to goToPage().
    connect(m_first, &QPushButton::clicked, this, [this] { goToPage(0); });
    connect(m_prev, &QPushButton::clicked, this, [this] { goToPage(m_page - 1); });
    connect(m_next, &QPushButton::clicked, this, [this] { goToPage(m_page + 1); });
    connect(m_last, &QPushButton::clicked, this, [this] { goToPage(m_doc.pageCount() - 1); });
    connect(m_zoomList, &QComboBox::currentIndexChanged, this,
            [this](int i) { setZoom(m_zoomList->itemData(i).toDouble()); });
    connect(print, &QPushButton::clicked, this, &PreviewDlg::printPages);
    connect(pdf, &QPushButton::clicked, this, &PreviewDlg::askPdf);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    refresh();
}

void PreviewDlg::goToPage(int index)
{
    // An empty document has a last index of -1; the inner qMax makes it 0, so the bounds stay in
    // order and m_page is never negative.
    m_page = qBound(0, index, qMax(0, m_doc.pageCount() - 1));
    refresh();
}

void PreviewDlg::setZoom(double zoom)
{
    m_zoom = qBound(0.1, zoom, 8.0);
    refresh();
}

void PreviewDlg::refresh()
{
    const int count = m_doc.pageCount();
    // m_page counts from 0 and the caption from 1. An empty document reads "Page 0 of 0", and its
    // navigation buttons all come out disabled.
    m_pageLbl->setText(QStringLiteral("Page %1 of %2").arg(count ? m_page + 1 : 0).arg(count));
    m_first->setEnabled(m_page > 0);
    m_prev->setEnabled(m_page > 0);
    m_next->setEnabled(m_page + 1 < count);
    m_last->setEnabled(m_page + 1 < count);
    if (count == 0) {
        m_view->clear();
        return;
    }
    // Only the page on view is fetched, so a long on-demand run lays one page per refresh, a zoom
    // change included.
    const QImage img = PrintOutput::image(m_doc.page(m_page), 96.0 * m_zoom);
    m_view->setPixmap(QPixmap::fromImage(img));
    m_view->resize(img.size());
}

bool PreviewDlg::savePdf(const QString& path)
{
    QString error;
    if (PrintOutput::toPdf(m_doc, path, &error))
        return true;
    Msg::info(this, QStringLiteral("Cannot Save"), error);
    return false;
}

void PreviewDlg::askPdf()
{
    QString name = m_doc.title.isEmpty() ? QStringLiteral("Report") : m_doc.title;
    // Characters such as a slash or colon would break the suggested file name, so a title of
    // "Sales 1/2" becomes "Sales 1_2".
    name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9 _-]")), QStringLiteral("_"));
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save as PDF"),
                                                      QDir::home().filePath(name + QStringLiteral(".pdf")),
                                                      QStringLiteral("PDF Files (*.pdf)"));
    // The path is empty when the user cancels, and then nothing is written.
    if (!path.isEmpty())
        savePdf(path);
}

void PreviewDlg::printPages()
{
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dlg(&printer, this);
    // The upper limit is at least 1 so that the range stays valid for an empty document.
    dlg.setMinMax(1, qMax(1, m_doc.pageCount()));
    if (dlg.exec() != QDialog::Accepted)
        return;
    // Show what goes on the paper just chosen.
    m_doc = m_doc.forPaper(printer.pageLayout());
    // The new paper can give fewer pages, so the index is bounded again: page 10 of 12 becomes
    // page 8 if only 8 remain. The preview keeps the new layout even if printing then fails.
    goToPage(m_page);
    QString error;
    if (!PrintOutput::toPrinter(m_doc, printer, &error))
        Msg::info(this, QStringLiteral("Cannot Print"), error);
}

PreviewDlg::Hook PreviewDlg::setHook(Hook h)
{
    // Returns the previous hook so that a caller can put it back afterwards. Setting an empty one
    // brings the dialog back.
    return std::exchange(hook(), std::move(h));
}

bool PreviewDlg::hasHook()
{
    return bool(hook());
}

void PreviewDlg::showModal(const Document& doc, QWidget* parent)
{
    // With a hook set no dialog is built and nothing waits for the user; the call returns as soon
    // as the hook does.
    if (hook()) {
        hook()(doc);
        return;
    }
    // The dialog works on its own Document, so a new layout made while printing does not reach the
    // caller's. exec() returns once the dialog is closed.
    PreviewDlg dlg(doc, parent);
    dlg.exec();
}

void PreviewDlg::showModal(const Layout& layout, const ReportData& data, QWidget* parent)
{
    // Goes through the other overload, so a hook receives rendered layouts as well.
    showModal(Renderer(layout).render(data), parent);
}

} // namespace Print
