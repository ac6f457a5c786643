#pragma once

#include "platform/form.h"

#include <QSize>

class QComboBox;
class QPushButton;
class QTextBrowser;
class QUrl;

// "使用說明": the user guide, one page per chapter from the folder "htm" of the
// working folder.
class Tfmstk310 : public Form {
    Q_OBJECT
public:
    explicit Tfmstk310(QWidget* parent = nullptr);
    ~Tfmstk310() override;

    // The window's size on a screen of the given width.
    static QSize sizeForScreen(int screenWidth);

    QComboBox* cmbList;
    QPushButton* Button1;  // 關閉
    QTextBrowser* CppWebBrowser1;

    void cmbListChange();
    void ShowHelpPage(const QString& page);

protected:
    void FormActivate() override;

private:
    // The list shows the chapter of the page the browser shows, none for another page.
    void followPage(const QUrl& source);
    // The browser takes the window's outer size less 30 pixels across and 100 down.
    void fitBrowser();
};

extern Tfmstk310* fmstk310;
