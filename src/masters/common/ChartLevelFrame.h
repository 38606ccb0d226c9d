#pragma once

#include <QFlags>
#include <QGroupBox>
#include <QList>
#include <QString>
#include <QVariant>

class QFormLayout;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

// The objectNames of one level's controls. They differ per window and level, so the window
// passes them in; an empty name leaves that control out (code box, Chart, Find).
struct ChartLevelNames
{
    QString frame;  // "L1Frame"
    QString list;   // "L1List"
    QString code;   // "MainCode"; empty: no code box
    QString name;   // "CatCodeTxt"
    QString add;    // "AddBttn"
    QString save;   // "SaveBttn"
    QString cancel; // "CancelBttn"
    QString del;    // "DelBttn"
    QString chart;  // "PrintBttn"; empty: no Chart button
    QString find;   // "FindBttn"; empty: no Find button

    // The names of level `level` of a chart window: L<n>Frame, L<n>List and the buttons AddBttn,
    // SaveBttn, CancelBttn, DelBttn with the level's number after them from level 2 on
    // (level 1: "AddBttn", level 2: "AddBttn2").
    static ChartLevelNames numbered(int level, const QString& code, const QString& name,
                                    const QString& chart = {}, const QString& find = {});
};

struct ChartLevelSetup
{
    QString title; // frame caption, e.g. "Main Account Types"; empty for a plain frame
    ChartLevelNames names;
    QString codeLabel; // "Main Type Code"
    QString nameLabel; // "Main Account Type"
    int nameMaxLength = 255;
    bool codeVisible = true;   // false: a hidden box that only holds the current id
    bool codeEditable = false; // true only where the user types the code (item categories)
    int codeMaxLength = 0;     // for an editable code box; 0 leaves Qt's default
    bool centreName = false;
};

// One level of a chart editor: a list of the level's rows keyed by their code (or id), a code
// box that cannot be typed into and is skipped by Tab, a name box with a maximum length that
// selects its text on focus, and the buttons "Add", "Save", "Cancel", "Delete" (plus "Chart"
// and "Find" where the level has them).
//
// How a window configures it:
//   auto* l3 = new ChartLevelFrame({"List of Accounts",
//                                   ChartLevelNames::numbered(3, "AccCode", "AccCodeTxt", "PrintBttn",
//                                                             "FindBttn"),
//                                   "Account Code", "Account Name"}, this);
//   l3->connectEdits(this, &MyWindow::addAccount, &MyWindow::saveAccount, &MyWindow::cancelAccount,
//                    &MyWindow::deleteAccount);
//   connect(l3, &ChartLevelFrame::rowChosen, this, &MyWindow::showAccount); // or a ChartLevelBinding
//   l3->bindEditKeys(this);          // Ctrl+N / Ctrl+S / Esc act as this level's buttons
//   l3->formLayout()->addRow(...);   // extra boxes of the level (party details...)
//
// The frame holds no data and runs no query: the window fills the list (setRows), shows the
// current row (setCode/setName), or lets a ChartLevelBinding do both over a level's row set,
// and reacts to the signals. setAdding() applies the rule every
// level shares: while adding, the list and the Add, Delete and Find buttons are disabled.
// What an Add does to the other levels (disabling their frames) is the window's business.
class ChartLevelFrame : public QGroupBox
{
    Q_OBJECT
public:
    struct Row
    {
        QVariant key; // the row's code or id
        QString text; // what the list shows
    };

    enum EditKey { AddKey = 0x1, SaveKey = 0x2, CancelKey = 0x4, AllKeys = 0x7 };
    Q_DECLARE_FLAGS(EditKeys, EditKey)

    explicit ChartLevelFrame(const ChartLevelSetup& setup, QWidget* parent = nullptr);

    // Rows. Setting them never emits rowChosen.
    void setRows(const QList<Row>& rows);
    void clearRows() { setRows({}); }
    int rowCount() const;
    QList<QVariant> keys() const;
    // The highlighted row's key; invalid when none.
    QVariant currentKey() const;
    QString currentText() const;
    // Makes the row with this key current and highlighted; false (nothing highlighted) when absent.
    bool selectKey(const QVariant& key);
    bool selectFirst();
    void setRowText(const QVariant& key, const QString& text);
    void appendRow(const Row& row, bool makeCurrent = true);

    // Boxes of the current row.
    QString code() const;
    void setCode(const QString& code);
    QString name() const;
    void setName(const QString& name);
    // Shows the highlighted row's key and text in the code and name boxes (empty when none).
    void showCurrentRow();

    // Lets Add, Save, Cancel and Delete run the receiver's handlers.
    template <typename Receiver>
    void connectEdits(Receiver* receiver, void (Receiver::*add)(), void (Receiver::*save)(),
                      void (Receiver::*cancel)(), void (Receiver::*del)())
    {
        connect(this, &ChartLevelFrame::addRequested, receiver, add);
        connect(this, &ChartLevelFrame::saveRequested, receiver, save);
        connect(this, &ChartLevelFrame::cancelRequested, receiver, cancel);
        connect(this, &ChartLevelFrame::deleteRequested, receiver, del);
    }

    // Adding state of this level.
    bool isAdding() const { return m_adding; }
    void setAdding(bool adding);
    // Starts adding a row: setAdding(true), no row highlighted, the code box showing the new
    // row's code (empty where the level has none yet) and an empty name box.
    void beginAdding(const QString& code = {});
    // The same locks without the adding flag (a level whose edits lock the list until Save/Cancel).
    void setBrowsingLocked(bool locked);

    // Lets Ctrl+N, Ctrl+S and Esc, pressed anywhere in `window`, press this level's Add, Save
    // and Cancel buttons; each key does only what a click could: nothing while the button, or
    // this frame, is disabled. Esc then no longer closes a dialog. A key acts once per press,
    // not again while it is held down.
    void bindEditKeys(QWidget* window, EditKeys keys = AllKeys);

    QListWidget* list() const { return m_list; }
    QLineEdit* codeBox() const { return m_code; }
    QLineEdit* nameBox() const { return m_name; }
    QPushButton* addButton() const { return m_add; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* deleteButton() const { return m_del; }
    QPushButton* chartButton() const { return m_chart; }
    QPushButton* findButton() const { return m_find; }
    // Where a window adds its own boxes (below the name box) and widgets (below the buttons).
    QFormLayout* formLayout() const { return m_form; }
    QHBoxLayout* buttonLayout() const { return m_buttons; }
    QVBoxLayout* extraLayout() const { return m_extra; }

signals:
    void rowChosen(const QVariant& key);  // the user made another row current
    void nameEdited(const QString& text); // the user changed the name box
    void addRequested();
    void saveRequested();
    void cancelRequested();
    void deleteRequested();
    void chartRequested();
    void findRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPushButton* makeButton(const QString& caption, const QString& name);
    void applyLocks(bool locked);
    // Keeps the list wide enough to read its rows (up to a limit).
    void fitListToRows();
    void pressIfUsable(QPushButton* button);

    QListWidget* m_list = nullptr;
    QLineEdit* m_code = nullptr;
    QLineEdit* m_name = nullptr;
    QPushButton* m_chart = nullptr;
    QPushButton* m_find = nullptr;
    QPushButton* m_add = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_del = nullptr;
    QFormLayout* m_form = nullptr;
    QHBoxLayout* m_buttons = nullptr;
    QVBoxLayout* m_extra = nullptr;
    bool m_adding = false;
    bool m_filling = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(ChartLevelFrame::EditKeys)
