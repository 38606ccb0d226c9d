#pragma once

#include <QDialog>
#include <QStringList>

class QGridLayout;
class QPushButton;
struct AppContext;

// The dialog a financial statement is asked for in: its heading on top, its date choices, and
// View, which builds the statement and previews it. View is off while the statement is built;
// the repairs the build made and any failure are told, and View comes back.
class StatementDialog : public QDialog
{
    Q_OBJECT
public:
    // View: checks, builds and previews.
    void view();

protected:
    // The heading spans `columns` of grid()'s first row; the subclass places viewButton().
    StatementDialog(AppContext& ctx, const QString& name, const QString& title, int columns, QWidget* parent);

    QGridLayout* grid() const { return m_grid; }
    QPushButton* viewButton() const { return m_view; }

    // The choices' own checks, told by the subclass; false stops View.
    virtual bool checks() { return true; }
    // Builds the statement from the choices; the repairs made on the way. Whatever it throws is
    // told, as a report window tells a failed run.
    virtual QStringList build() = 0;
    // Previews the statement just built; failures as for build().
    virtual void preview() = 0;

    AppContext& m_ctx;

private:
    QGridLayout* m_grid;
    QPushButton* m_view;
};
