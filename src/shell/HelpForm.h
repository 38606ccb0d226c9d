#pragma once

#include <QDialog>

struct AppContext;
class QLabel;
class QTextBrowser;

// One troubleshooting topic: the helpindex row named by HelpID, its heading above its text.
// Reads only; a topic that does not exist shows nothing.
class HelpForm : public QDialog
{
    Q_OBJECT
public:
    explicit HelpForm(AppContext& ctx, QWidget* parent = nullptr);

private:
    QLabel* m_heading = nullptr;
    QTextBrowser* m_text = nullptr;
};
