/*
 * Builds the list, boxes and buttons of one chart level and turns what the user does with them
 * into signals. Changes made by code share the list's own change signal with the user's clicks, so
 * m_filling is raised around them to keep rowChosen for the user. Row lookups go through sameKey,
 * and the add and browse modes both end in applyLocks. Shortcuts press the real buttons, so a key
 * takes the same path as a click.
 */
#include "masters/common/ChartLevelFrame.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A list grows to show rows of this many average characters whole; longer ones scroll sideways.
constexpr int ListReadableChars = 48;

// Keys are compared as text, so the number 12 matches "12". An invalid key matches nothing, not
// even another invalid one, which is why selecting an invalid key clears the highlight.
bool sameKey(const QVariant& a, const QVariant& b)
{
    return a.isValid() && b.isValid() && a.toString() == b.toString();
}

} // namespace

// The values are listed in the order of the struct's fields, so a field added or moved there has
// to be followed here. Only the four edit buttons get the level suffix; the code, name, Chart and
// Find names are used as passed.
ChartLevelNames ChartLevelNames::numbered(int level, const QString& code, const QString& name,
                                          const QString& chart, const QString& find)
{
    const QString n = QString::number(level);
    const QString suffix = level > 1 ? n : QString();
    return {QStringLiteral("L%1Frame").arg(n),
            QStringLiteral("L%1List").arg(n),
            code,
            name,
            QStringLiteral("AddBttn") + suffix,
            QStringLiteral("SaveBttn") + suffix,
            QStringLiteral("CancelBttn") + suffix,
            QStringLiteral("DelBttn") + suffix,
            chart,
            find};
}

ChartLevelFrame::ChartLevelFrame(const ChartLevelSetup& setup, QWidget* parent)
    : QGroupBox(setup.title, parent)
{
    setObjectName(setup.names.frame);
    if (setup.title.isEmpty())
        setFlat(true);

    m_list = new QListWidget(this);
    m_list->setObjectName(setup.names.list);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);

    m_form = new QFormLayout;
    // Without a code name m_code stays null; code() and setCode() check for that.
    if (!setup.names.code.isEmpty()) {
        m_code = new QLineEdit(this);
        m_code->setObjectName(setup.names.code);
        if (!setup.codeEditable) {
            // Codes come only from Add: no typing, and Tab passes it by.
            m_code->setReadOnly(true);
            m_code->setFocusPolicy(Qt::NoFocus);
        } else if (setup.codeMaxLength > 0) {
            m_code->setMaxLength(setup.codeMaxLength);
        }
        // A hidden box stays out of the form, so no empty labelled row is left, but it is still a
        // child of the frame and setCode keeps filling it.
        if (setup.codeVisible)
            m_form->addRow(setup.codeLabel, m_code);
        else
            m_code->hide();
    }
    m_name = new QLineEdit(this);
    m_name->setObjectName(setup.names.name);
    m_name->setMaxLength(setup.nameMaxLength);
    if (setup.centreName)
        m_name->setAlignment(Qt::AlignCenter);
    m_name->installEventFilter(this);
    m_form->addRow(setup.nameLabel, m_name);

    // makeButton appends to this layout, so it must exist before the first button is made, and the
    // order of the calls below is the order on screen. The leading stretch pushes the buttons to
    // the right.
    m_buttons = new QHBoxLayout;
    m_buttons->addStretch();
    if (!setup.names.chart.isEmpty())
        m_chart = makeButton(QStringLiteral("Chart"), setup.names.chart);
    if (!setup.names.find.isEmpty())
        m_find = makeButton(QStringLiteral("Find"), setup.names.find);
    m_add = makeButton(QStringLiteral("Add"), setup.names.add);
    m_save = makeButton(QStringLiteral("Save"), setup.names.save);
    m_cancel = makeButton(QStringLiteral("Cancel"), setup.names.cancel);
    m_del = makeButton(QStringLiteral("Delete"), setup.names.del);

    m_extra = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    right->addLayout(m_form);
    right->addStretch();
    right->addLayout(m_buttons);
    right->addLayout(m_extra);
    auto* outer = new QHBoxLayout(this);
    outer->addWidget(m_list, 2);
    outer->addLayout(right, 3);

    // currentItemChanged also fires when code moves the current row, and passes a null item when
    // no row is left current. Neither case is a choice by the user, so neither is passed on.
    connect(m_list, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
        if (!m_filling && item)
            emit rowChosen(item->data(Qt::UserRole));
    });
    // textEdited, unlike textChanged, stays silent on setText, so setName does not report an edit.
    connect(m_name, &QLineEdit::textEdited, this, &ChartLevelFrame::nameEdited);
    connect(m_add, &QPushButton::clicked, this, &ChartLevelFrame::addRequested);
    connect(m_save, &QPushButton::clicked, this, &ChartLevelFrame::saveRequested);
    connect(m_cancel, &QPushButton::clicked, this, &ChartLevelFrame::cancelRequested);
    connect(m_del, &QPushButton::clicked, this, &ChartLevelFrame::deleteRequested);
    if (m_chart)
        connect(m_chart, &QPushButton::clicked, this, &ChartLevelFrame::chartRequested);
    if (m_find)
        connect(m_find, &QPushButton::clicked, this, &ChartLevelFrame::findRequested);
}

QPushButton* ChartLevelFrame::makeButton(const QString& caption, const QString& name)
{
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    // Enter in a box must not press a button of the dialog.
    b->setAutoDefault(false);
    m_buttons->addWidget(b);
    return b;
}

void ChartLevelFrame::setRows(const QList<Row>& rows)
{
    // Clearing and filling can move the current row; the flag keeps those moves from reaching the
    // window.
    m_filling = true;
    m_list->clear();
    for (const Row& r : rows) {
        auto* item = new QListWidgetItem(r.text, m_list);
        item->setData(Qt::UserRole, r.key);
    }
    // The list is left without a highlighted row; the caller picks one with selectKey or
    // selectFirst.
    m_list->setCurrentRow(-1);
    m_filling = false;
    fitListToRows();
}

void ChartLevelFrame::fitListToRows()
{
    // The width needed is the widest row plus both frame edges and room for a scroll bar. With an
    // average character of 7 pixels the limit is 48 * 7 = 336: rows needing 300 get a minimum of
    // 300, rows needing 500 get 336.
    const int content = m_list->sizeHintForColumn(0) + 2 * m_list->frameWidth() +
                        m_list->verticalScrollBar()->sizeHint().width();
    const int limit = m_list->fontMetrics().averageCharWidth() * ListReadableChars;
    m_list->setMinimumWidth(qMin(content, limit));
}

int ChartLevelFrame::rowCount() const
{
    return m_list->count();
}

QList<QVariant> ChartLevelFrame::keys() const
{
    QList<QVariant> out;
    for (int i = 0; i < m_list->count(); ++i)
        out << m_list->item(i)->data(Qt::UserRole);
    return out;
}

QVariant ChartLevelFrame::currentKey() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->data(Qt::UserRole) : QVariant();
}

QString ChartLevelFrame::currentText() const
{
    const QListWidgetItem* item = m_list->currentItem();
    return item ? item->text() : QString();
}

bool ChartLevelFrame::selectKey(const QVariant& key)
{
    m_filling = true;
    int found = -1;
    // The search stops at the first match, so of rows with equal keys the upper one is selected.
    // With no match `found` stays -1, which clears the highlight below.
    for (int i = 0; i < m_list->count() && found < 0; ++i)
        if (sameKey(m_list->item(i)->data(Qt::UserRole), key))
            found = i;
    m_list->setCurrentRow(found);
    if (found >= 0)
        m_list->scrollToItem(m_list->item(found));
    m_filling = false;
    return found >= 0;
}

// Goes through selectKey so that the change stays silent. It also returns false when the first
// row's key is invalid.
bool ChartLevelFrame::selectFirst()
{
    return m_list->count() > 0 && selectKey(m_list->item(0)->data(Qt::UserRole));
}

// The loop does not stop at a match, so rows sharing the key are all renamed. The width is fitted
// again because the new text may be longer.
void ChartLevelFrame::setRowText(const QVariant& key, const QString& text)
{
    for (int i = 0; i < m_list->count(); ++i)
        if (sameKey(m_list->item(i)->data(Qt::UserRole), key))
            m_list->item(i)->setText(text);
    fitListToRows();
}

// The new row goes to the end of the list, whatever its key. Making it current emits no rowChosen,
// so the caller updates the boxes itself.
void ChartLevelFrame::appendRow(const Row& row, bool makeCurrent)
{
    m_filling = true;
    auto* item = new QListWidgetItem(row.text, m_list);
    item->setData(Qt::UserRole, row.key);
    if (makeCurrent)
        m_list->setCurrentItem(item);
    m_filling = false;
    fitListToRows();
}

QString ChartLevelFrame::code() const
{
    return m_code ? m_code->text() : QString();
}

void ChartLevelFrame::setCode(const QString& code)
{
    if (m_code)
        m_code->setText(code);
}

QString ChartLevelFrame::name() const
{
    return m_name->text();
}

void ChartLevelFrame::setName(const QString& name)
{
    m_name->setText(name);
}

// Fills the boxes from the list alone: the code box gets the row's key and the name box the text
// listed for it.
void ChartLevelFrame::showCurrentRow()
{
    const QVariant key = currentKey();
    setCode(key.isValid() ? key.toString() : QString());
    setName(currentText());
}

// The locks are shared with setBrowsingLocked and are not counted: setAdding(false) also releases
// locks set there, and setBrowsingLocked(false) during an Add frees the list while isAdding()
// stays true.
void ChartLevelFrame::setAdding(bool adding)
{
    m_adding = adding;
    applyLocks(adding);
}

void ChartLevelFrame::beginAdding(const QString& code)
{
    setAdding(true);
    // m_filling is not needed here: clearing the current row passes a null item, which the handler
    // ignores.
    m_list->setCurrentRow(-1);
    setCode(code);
    setName({});
}

void ChartLevelFrame::setBrowsingLocked(bool locked)
{
    applyLocks(locked);
}

// Save and Cancel are left alone, as they are the way out of the locked state. Chart is not locked
// either.
void ChartLevelFrame::applyLocks(bool locked)
{
    m_list->setEnabled(!locked);
    m_add->setEnabled(!locked);
    m_del->setEnabled(!locked);
    if (m_find)
        m_find->setEnabled(!locked);
}

void ChartLevelFrame::pressIfUsable(QPushButton* button)
{
    // isEnabled() is false also while this frame or the window is disabled.
    if (button && isVisible() && button->isEnabled())
        button->click();
}

// The shortcuts belong to `window`, while the connections end with this frame. Qt does not
// activate a shortcut whose key is bound twice in the same window, so when several levels share
// one window, a key should be given to only one of them.
void ChartLevelFrame::bindEditKeys(QWidget* window, EditKeys keys)
{
    auto bind = [&](const QKeySequence& seq, QPushButton* button) {
        auto* sc = new QShortcut(seq, window);
        sc->setContext(Qt::WindowShortcut);
        // One action per press: a key held down must not save or add again and again.
        sc->setAutoRepeat(false);
        connect(sc, &QShortcut::activated, this, [this, button] { pressIfUsable(button); });
    };
    if (keys & AddKey)
        bind(QKeySequence(Qt::CTRL | Qt::Key_N), m_add);
    if (keys & SaveKey)
        bind(QKeySequence(Qt::CTRL | Qt::Key_S), m_save);
    if (keys & CancelKey)
        bind(QKeySequence(Qt::Key_Escape), m_cancel);
}

bool ChartLevelFrame::eventFilter(QObject* watched, QEvent* event)
{
    // The name box selects its whole text when it gets the focus (after the click has placed
    // the cursor, hence the deferred call).
    if (watched == m_name && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, m_name, [box = m_name] { box->selectAll(); });
    // The event is passed on, not consumed, so the box still does its own focus handling.
    return QGroupBox::eventFilter(watched, event);
}
