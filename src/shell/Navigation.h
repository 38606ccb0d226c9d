#pragma once

#include <QDate>
#include <QHash>
#include <QWidget>

struct AppContext;
class OneShotTimer;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// The welcome window: the day's figures, quick links to documents and reports, the item
// search, the user's notes and the troubleshooting topics.
//
// What other windows use of it: the dashboard refresh TodayTimer (also ctx.TodayTimer), and
// the search box, a QLineEdit named "SearchBox" inside this widget (named "Navigation"), whose
// text the item search reads while it loads. Links and the search box whose window is not
// registered yet are inactive.
class Navigation : public QWidget
{
    Q_OBJECT
public:
    static constexpr int TodayInterval = 2000;

    explicit Navigation(AppContext& ctx, QWidget* parent = nullptr);
    ~Navigation() override;

    OneShotTimer* todayTimer() const { return m_todayTimer; }
    QLineEdit* searchBox() const { return m_searchBox; }
    QDate dashboardDate() const { return m_day; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildLinks(class QVBoxLayout* documents, class QVBoxLayout* reports);
    QWidget* link(const QString& caption, const QString& name, int rightId, const QString& window);
    bool canBringUp(const QString& window) const;
    void openWindow(int rightId, const QString& window);
    void pickDate(const QDate& date);
    void stepDate(int days);
    void refreshDashboard();
    void search();
    void showHelp(int topic);
    void loadNotes();
    void saveNotes();

    AppContext& m_ctx;
    QDate m_day;
    OneShotTimer* m_todayTimer = nullptr;
    QDateEdit* m_position = nullptr;
    QLineEdit* m_searchBox = nullptr;
    QPlainTextEdit* m_notes = nullptr;
    QHash<QString, QLabel*> m_figures;
    bool m_placed = false;
};
