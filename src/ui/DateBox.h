#pragma once

#include <QDateEdit>

// A date box that a click makes ready for typing. Every part of a date (day, month, year) is
// always full, so a digit typed where a click left only the cursor would make it too long and is
// refused: the day could be changed only with the calendar or after Tab, which selects a part.
// A click here selects the part under the pointer, as Tab selects the first, so digits typed at
// once replace it and the arrow keys step it. A drag keeps what it selected.
class DateBox : public QDateEdit
{
    Q_OBJECT
public:
    explicit DateBox(QWidget* parent = nullptr);
    DateBox(const QDate& date, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool m_releasing = false;
};
