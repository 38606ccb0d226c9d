#pragma once

#include "print/PreviewDlg.h"
#include "print/XlsxExport.h"

#include <QFile>
#include <QList>
#include <QStringList>

// While alive, print previews are recorded instead of shown.
class PreviewRecorder
{
public:
    PreviewRecorder()
        : m_saved(Print::PreviewDlg::setHook([this](const Print::Document& d) { documents.append(d); }))
    {
    }
    ~PreviewRecorder() { Print::PreviewDlg::setHook(m_saved); }
    PreviewRecorder(const PreviewRecorder&) = delete;
    PreviewRecorder& operator=(const PreviewRecorder&) = delete;

    QList<Print::Document> documents;

private:
    Print::PreviewDlg::Hook m_saved;
};

// While alive, exported workbooks are recorded instead of opened.
class OpenerRecorder
{
public:
    explicit OpenerRecorder(bool succeed = true)
        : m_saved(XlsxExport::setOpener([this, succeed](const QString& path) {
              paths.append(path);
              return succeed;
          }))
    {
    }
    // The sheets handed over for opening go with it: nothing opens them after the test.
    ~OpenerRecorder()
    {
        XlsxExport::setOpener(m_saved);
        for (const QString& path : paths)
            QFile::remove(path);
    }
    OpenerRecorder(const OpenerRecorder&) = delete;
    OpenerRecorder& operator=(const OpenerRecorder&) = delete;

    QStringList paths;

private:
    XlsxExport::Opener m_saved;
};
