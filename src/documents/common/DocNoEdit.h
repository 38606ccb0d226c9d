#pragma once

#include "documents/common/RuledEdit.h"

// The number box of a document window: digits and backspace, at most eight characters (or
// another limit, as the batch print's eleven). A longer number put there by the window (a loaded
// document) takes only backspace, and is shown whole rather than cut to the limit.
class DocNoEdit : public RuledEdit
{
    Q_OBJECT
public:
    static constexpr int MaxChars = 8;

    explicit DocNoEdit(QWidget* parent = nullptr, int maxChars = MaxChars);

    // The rule: `text` is the box's text before the key, `selected` how many of its characters
    // the key would replace.
    static bool accepts(const QString& text, int selected, QChar key, int maxChars = MaxChars);

protected:
    bool acceptsKey(QChar key) const override;

private:
    int m_maxChars;
};
