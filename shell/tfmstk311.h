#pragma once

#include "platform/form.h"

class QLabel;
class QPushButton;

// "關於Quorvia": the product, its edition and version, and the copying warning.
class Tfmstk311 : public Form {
    Q_OBJECT
public:
    explicit Tfmstk311(QWidget* parent = nullptr);
    ~Tfmstk311() override;

    static QString productLine();

    QLabel* Image6;
    QLabel* lbName;
    QLabel* Label1;
    QLabel* Label2;
    QPushButton* Button1;  // " 關閉"

protected:
    void FormActivate() override;
};

extern Tfmstk311* fmstk311;
