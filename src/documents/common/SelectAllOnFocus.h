#pragma once

#include <QObject>

#include <initializer_list>

class QWidget;

// Selects a box's whole text when it gets the focus, so that typing replaces it. The click that
// brings the focus would place the cursor and drop the selection; that click (press, drag and
// release) is kept from the box, so the text is selected the moment the focus arrives and keys
// typed at once replace it. Later clicks place the cursor as usual. Serves one-line and
// multi-line boxes; installing twice on a box is the same as once.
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

    enum class Click { None, Focused, Held };

    QWidget* m_box;
    Click m_click = Click::None;
};
