#pragma once

#include <QLabel>

// A label that reacts to a click, as the welcome window's links do. Disabled, it reacts to
// nothing and reads grey.
class WelcomeLink : public QLabel
{
    Q_OBJECT
public:
    WelcomeLink(const QString& text, const QString& name, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void restyle();
    bool m_pressed = false;
};
