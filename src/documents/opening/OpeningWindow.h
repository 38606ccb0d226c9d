#pragma once

#include <QList>
#include <QWidget>

#include <functional>
#include <optional>

class LineGrid;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
struct AppContext;

namespace Print {
struct Document;
}

// What the two opening windows share: the heading, the year-opening transaction they work on,
// their row of buttons (all disabled while one of them runs), Ctrl+S, the search among the names
// of the lines and the print of what was just saved.
class OpeningWindow : public QWidget
{
    Q_OBJECT
public:
    ~OpeningWindow() override;

    // Whether a reload adds the blank lines to type into; the year import's hand-over leaves them
    // away until the next save or cancel.
    enum class Lines { WithBlanks, StoredOnly };
    // Re-reads the stored lines, dropping unsaved edits.
    virtual void reload(Lines shown = Lines::WithBlanks) = 0;
    // Writes the lines; false when refused or failed (said already).
    virtual bool save() = 0;

    std::optional<qint64> tranNo() const { return m_tranNo; }

protected:
    OpeningWindow(AppContext& ctx, const QString& objectName, const QString& caption, const QString& heading,
                  QWidget* parent);

    AppContext& context() const { return m_ctx; }
    QVBoxLayout* body() const { return m_body; }
    QPushButton* addButton(QHBoxLayout* row, const QString& objectName, const QString& caption);
    void setButtonsEnabled(bool on);
    const QList<QPushButton*>& buttons() const { return m_buttons; }
    // Ctrl+S anywhere in the window presses `save` while it is enabled.
    void saveOnCtrlS(QPushButton* save);
    // Adds the search box under `caption` and "Find Next" to `row`: the grid shows only the lines
    // whose `column` holds the text, and goes to the first of them (or "Find Next" to the next
    // after the current one). Hiding lines changes none: an emptied box shows every line again,
    // with whatever was typed in them.
    void addSearch(QHBoxLayout* row, const QString& caption, LineGrid* grid, int column);
    // Runs `write` with the buttons disabled and re-reads the lines after it; a refusal is said
    // under its own title, a failure with `failure` before the database's text.
    bool writeLines(const QString& failure, const std::function<void()>& write);
    // Saves, then previews what `make` prints of the stored lines, the buttons disabled meanwhile.
    bool saveAndPrint(const std::function<Print::Document()>& make);
    // Says a database failure.
    void failed(const QString& what, const QString& error);

private:
    void find(const QString& text, bool fromStart);
    // Hides the lines the search text is not in (none while it is empty).
    void narrow();

    AppContext& m_ctx;
    std::optional<qint64> m_tranNo;
    QVBoxLayout* m_body = nullptr;
    QList<QPushButton*> m_buttons;
    QLineEdit* m_search = nullptr;
    LineGrid* m_searchGrid = nullptr;
    int m_searchColumn = 0;
};
