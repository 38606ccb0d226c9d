#pragma once

#include <QLineEdit>

// A one-line box whose typed characters pass a rule, one at a time, before they reach the text.
// Pasted text goes through the same rule character by character, and nothing can be dropped
// into the box. Editing keys (arrows, Delete, Home, End, Enter, Tab, Esc) and shortcuts pass.
class RuledEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit RuledEdit(QWidget* parent = nullptr);

protected:
    // Whether the character may go into the box now; backspace arrives as '\b'.
    virtual bool acceptsKey(QChar key) const = 0;

    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void pasteTyped(const QString& text);
};
