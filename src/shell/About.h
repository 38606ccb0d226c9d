#pragma once

#include <QDialog>
#include <QPixmap>

struct AppContext;

// The about window: one picture, closed by its close box.
class About : public QDialog
{
    Q_OBJECT
public:
    explicit About(AppContext& ctx, QWidget* parent = nullptr);

    static QPixmap picture();
};
