#pragma once

#include "documents/opening/OpeningImport.h"

#include <QDialog>

#include <functional>

class MatchCombo;
class QPushButton;
struct AppContext;

// "Import Opening Balances": brings the balances (OpeningFYAcc) or the stock (OpeningFYInv) of
// another financial year into this year's opening. The import runs in one transaction; the
// button is disabled at once and the opening window is handed its fresh lines before the dialog
// closes, so closing it early never leaves that window half done.
class OpeningFYImport : public QDialog
{
    Q_OBJECT
public:
    // `handOver` refreshes the opening window; it runs after every import that wrote.
    OpeningFYImport(OpeningImport::Kind kind, AppContext& ctx, std::function<void()> handOver,
                    QWidget* parent = nullptr);

    // The Import button's work; true when the rows were written.
    bool importBalances();

private:
    OpeningImport::Kind m_kind;
    AppContext& m_ctx;
    std::function<void()> m_handOver;
    MatchCombo* m_years = nullptr;
    QPushButton* m_import = nullptr;
};
