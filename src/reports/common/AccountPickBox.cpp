#include "reports/common/AccountPickBox.h"

#include "documents/common/AccountPicker.h"
#include "shell/AppContext.h"

#include <QLineEdit>
#include <QListWidget>

AccountPickBox::AccountPickBox(AppContext& ctx, QWidget* window, Form form, const QList<int>& listTypes,
                               const QString& timerName)
    : QObject(window), m_ctx(ctx)
{
    m_picker =
        new AccountPicker(ctx, window, AccountPicker::HideCheckMs, QStringLiteral("AccCodeList"), timerName);
    const QList<QPair<QString, QString>> names =
        form == Single
            ? QList<QPair<QString, QString>>{{QStringLiteral("ACodeTxt"), QStringLiteral("Acc")}}
            : QList<QPair<QString, QString>>{{QStringLiteral("CodeFrom"), QStringLiteral("AccFrom")},
                                             {QStringLiteral("CodeTo"), QStringLiteral("AccTo")}};
    for (const auto& [codeName, nameName] : names) {
        auto* code = new QLineEdit(window);
        code->setObjectName(codeName);
        code->setMaxLength(8);
        code->setAlignment(Qt::AlignCenter);
        auto* name = new QLineEdit(window);
        name->setObjectName(nameName);
        name->setAlignment(Qt::AlignCenter);
        const int index = int(m_codes.size());
        m_codes << code;
        m_names << name;
        m_named << QString();

        AccountPicker::Box box;
        box.code = code;
        box.name = name;
        box.mainTypes = listTypes;
        box.takesAnyAccount = true;
        box.takesOnClick = true;
        box.next = name;
        box.looked = [this, index](const AccountPicker::Lookup& found) {
            switch (found.result) {
            case AccountPicker::Lookup::Result::Found:
                m_named[index] = m_ctx.AccListRst.value(found.row, QStringLiteral("AccName")).toString();
                break;
            case AccountPicker::Lookup::Result::NoAccount:
                m_named[index].clear();
                break;
            case AccountPicker::Lookup::Result::ChartNotRead:
                break; // the cached chart is not read yet: the name stays as it is
            }
            m_names[index]->setText(m_named[index]);
        };
        m_picker->addBox(box);
    }
}

QListWidget* AccountPickBox::list() const
{
    return m_picker->list();
}

QString AccountPickBox::code(Box box) const
{
    return m_codes.value(box) ? m_codes.value(box)->text().trimmed() : QString();
}

QString AccountPickBox::name(Box box) const
{
    return m_named.value(box);
}

void AccountPickBox::setCode(const QString& code, Box box)
{
    if (QLineEdit* edit = m_codes.value(box))
        edit->setText(code);
}

void AccountPickBox::hideList()
{
    m_picker->list()->hide();
}
