#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

class QLineEdit;

// Key filter for number boxes: digits, at most one decimal point (when allowed) and the
// editing keys. Once the value passes maxValue only deleting is accepted.
// Pasted text is held to the same rule by a validator.
// No minus can be typed; a stored negative number keeps its minus while the rest is edited.
class NumberFilter : public QObject
{
    Q_OBJECT
public:
    struct Rules
    {
        bool decimals = true;
        double maxValue = 0; // 0: no limit
    };

    static NumberFilter* install(QLineEdit* edit, Rules rules);
    static NumberFilter* install(QLineEdit* edit) { return install(edit, Rules{}); }

    // Whether text is acceptable as typed input under the rules (tests and validators);
    // `before` is the text it replaces, whose leading minus may stay.
    static bool acceptable(const QString& text, const Rules& rules, const QString& before = {});

    // A stored number as a box of `maxLength` characters shows it: plain digits and point, no
    // grouping or exponent, rounded to as many decimals as fit. Null shows empty.
    static QString boxText(const QVariant& stored, int maxLength);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NumberFilter(QLineEdit* edit, Rules rules);
    QLineEdit* m_edit;
    Rules m_rules;
};
