#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;

// The FTP proxy setting: whether the download windows' FTP connections go
// through a user-style firewall, and where it listens. The choice is written to
// `Tolvane` and lasts in the shared state for the run of the program; the
// download windows take it at their next activation. HTTP never uses it.
class PlProxy : public QDialog {
    Q_OBJECT
public:
    explicit PlProxy(QWidget* parent = nullptr);

    QCheckBox* chkProxy;
    QLineEdit* txtProxyIp;
    QLineEdit* txtProxyPort;
    QPushButton* Button4;  // "關閉"

    void Button4Click();

private:
    // False when a validation message was shown and the dialog must stay open.
    bool SaveProxySettings();
};
