#pragma once

#include <QObject>

class QLineEdit;

// Key filter for number boxes: digits, at most one decimal point (when allowed) and the
// editing keys. Once the value passes maxValue only deleting is accepted.
// Pasted text is held to the same rule by a validator.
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

    // Whether text is acceptable as typed input under the rules (tests and validators).
    static bool acceptable(const QString& text, const Rules& rules);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NumberFilter(QLineEdit* edit, Rules rules);
    QLineEdit* m_edit;
    Rules m_rules;
};
