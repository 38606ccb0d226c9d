#pragma once

#include <QDialog>

#include <functional>

struct AppContext;
class QLabel;
class QPushButton;

// Sets or clears the business logo printed on documents.
class LogoSetting : public QDialog
{
    Q_OBJECT
public:
    // Asks for a picture file; an empty answer means the user cancelled.
    using FileChooser = std::function<QString(QWidget* parent)>;

    explicit LogoSetting(AppContext& ctx, QWidget* parent = nullptr);

    // Tests answer the chooser themselves instead of showing a file dialog.
    void setFileChooser(FileChooser chooser) { m_choose = std::move(chooser); }

    // The preview box: 3060 x 1500 twips.
    static constexpr int PreviewWidth = 204;
    static constexpr int PreviewHeight = 100;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showLogo();
    void newClicked();
    void noLogoClicked();

    AppContext& m_ctx;
    FileChooser m_choose;
    QLabel* m_image = nullptr;
    QLabel* m_noLogo = nullptr;
    QPushButton* m_new = nullptr;
    QPushButton* m_clear = nullptr;
};
