#pragma once

#include <QObject>

#include <initializer_list>

class QWidget;

// Selects a box's whole text when it gets the focus, so that typing replaces it. A click that
// brings the focus would place the cursor; the text is selected again when that click ends.
// Serves one-line and multi-line boxes.
class SelectAllOnFocus : public QObject
{
    Q_OBJECT
public:
    static void install(QWidget* box);
    static void install(std::initializer_list<QWidget*> boxes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit SelectAllOnFocus(QWidget* box);
    void selectAll();

    QWidget* m_box;
    bool m_clickPending = false;
};
