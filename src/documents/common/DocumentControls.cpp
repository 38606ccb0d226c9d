#include "documents/common/DocumentControls.h"

#include "data/Database.h"
#include "shell/AppContext.h"
#include "shell/Rights.h"
#include "shell/WindowHost.h"
#include "ui/MatchCombo.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace DocumentControls {

namespace {

void colour(QCheckBox* box, bool ticked)
{
    QPalette p = box->palette();
    const QColor c = ticked ? QColor(Qt::red) : QColor(64, 64, 64);
    p.setColor(QPalette::WindowText, c);
    p.setColor(QPalette::ButtonText, c);
    box->setPalette(p);
}

} // namespace

QLineEdit* textBox(QWidget* parent, const QString& objectName, int maxLength)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setMaxLength(maxLength);
    return box;
}

QPlainTextEdit* memoBox(QWidget* parent, const QString& objectName, int maxLength)
{
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(objectName);
    box->setTabChangesFocus(true);
    box->setMaximumHeight(48);
    QObject::connect(box, &QPlainTextEdit::textChanged, box, [box, maxLength] {
        const QString text = box->toPlainText();
        if (text.size() > maxLength) {
            const QSignalBlocker quiet(box);
            box->setPlainText(text.left(maxLength));
            box->moveCursor(QTextCursor::End);
        }
    });
    return box;
}

QLineEdit* figureBox(QWidget* parent, const QString& objectName)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight);
    return box;
}

QLabel* amountInWords(QWidget* parent, QBoxLayout* row)
{
    auto* words = new QLabel(parent);
    words->setObjectName(QStringLiteral("AmtWords"));
    words->setWordWrap(true);
    auto* block = new QVBoxLayout;
    block->addWidget(new QLabel(QStringLiteral("Amount in Words:"), parent));
    block->addWidget(words);
    block->addStretch(1);
    row->addLayout(block, 1);
    return words;
}

QCheckBox* cancelOption(QWidget* parent)
{
    auto* box = new QCheckBox(QStringLiteral("Cancel "), parent);
    box->setObjectName(QStringLiteral("CancelOption"));
    QObject::connect(box, &QCheckBox::toggled, box, [box](bool ticked) { colour(box, ticked); });
    colour(box, false);
    return box;
}

void fillEmployees(MatchCombo* list, const Database& db)
{
    try {
        list->setRows(db.query(QStringLiteral(
                          "SELECT EmpID, EmpName FROM Employees WHERE \"Status\" = 0 ORDER BY EmpName")),
                      QStringLiteral("EmpID"), QStringLiteral("EmpName"));
    } catch (const DbError&) {
        // The list keeps its rows; an empty one still lets a document go without an employee.
    }
}

void fillLocations(MatchCombo* list, const Database& db)
{
    try {
        list->setRows(db.query(QStringLiteral(
                          "SELECT LocationID, LocationName FROM StockLocation ORDER BY LocationName")),
                      QStringLiteral("LocationID"), QStringLiteral("LocationName"));
    } catch (const DbError&) {
        // Empty lists: the save then asks for a location.
    }
}

std::optional<int> employee(const MatchCombo* list)
{
    if (list->currentText().trimmed().isEmpty())
        return 0;
    if (const QVariant id = list->matchedId(); !id.isNull())
        return id.toInt();
    return std::nullopt;
}

void bringUpChecked(AppContext& ctx, int right, const QString& windowName, QWidget* parent)
{
    if (!Rights::check(ctx, right, parent))
        return;
    if (ctx.Host)
        ctx.Host->bringUp(windowName);
}

} // namespace DocumentControls
