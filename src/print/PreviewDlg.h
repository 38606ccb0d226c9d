#pragma once

#include "print/Layout.h"
#include "print/PageModel.h"
#include "print/ReportData.h"

#include <QDialog>

#include <functional>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;

namespace Print {

// The print preview: one page at a time with zoom and page navigation, printing through the
// print dialog and saving as PDF. Layouts are shown in it modally.
class PreviewDlg : public QDialog
{
    Q_OBJECT
public:
    explicit PreviewDlg(Document doc, QWidget* parent = nullptr);

    const Document& document() const { return m_doc; }
    int currentPage() const { return m_page; } // 0-based
    void goToPage(int index);                  // clamped to the pages there are
    double zoom() const { return m_zoom; }     // 1.0 is life size
    void setZoom(double zoom);

    // Writes the PDF file; a failure is told to the user. True when written.
    bool savePdf(const QString& path);

    // Shows a rendered document modally. While a hook is set (tests), the hook receives the
    // document instead and no window opens.
    using Hook = std::function<void(const Document&)>;
    static Hook setHook(Hook hook); // returns the hook it replaces
    static bool hasHook();
    static void showModal(const Document& doc, QWidget* parent);
    // Renders the layout over its rows and shows the result.
    static void showModal(const Layout& layout, const ReportData& data, QWidget* parent);

private:
    void refresh();
    void printPages();
    void askPdf();

    Document m_doc;
    int m_page = 0;
    double m_zoom = 1.0;
    QLabel* m_view = nullptr;
    QLabel* m_pageLbl = nullptr;
    QComboBox* m_zoomList = nullptr;
    QScrollArea* m_scroll = nullptr;
    QPushButton* m_first = nullptr;
    QPushButton* m_prev = nullptr;
    QPushButton* m_next = nullptr;
    QPushButton* m_last = nullptr;
};

} // namespace Print
