#pragma once

#include <QScrollArea>
#include <QString>
#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class RadioGroup;

// The control board `Panel1` of an analysis window: a page control whose pages each
// hold one panel, and the buttons "控制板關閉" and "畫面清除" below it. The window
// wires the handlers; the board only holds the controls in their shipped state.
class ControlBoard : public QScrollArea {
    Q_OBJECT
public:
    explicit ControlBoard(QWidget* parent = nullptr);

    static constexpr int kBuiltWidth = 129;

    QTabWidget* PageControl2;

    // Page "K線"
    QWidget* Pl11A;
    QCheckBox* chkKByHand;
    QCheckBox* chkKMark;
    RadioGroup* rdsList2;
    QComboBox* cmbFontSize;

    // Page "指標"
    QWidget* Pl12A;
    QComboBox* cmbImg2;
    QComboBox* cmbImg3;
    RadioGroup* rdsIndicator;
    QCheckBox* chkIndexShow;

    // Page "顯示設定"
    QWidget* Pl13A;
    QComboBox* cmbSize;
    QComboBox* cmbScaleLines;
    std::array<QCheckBox*, 6> chkAV{};  // chkAV5, chkAV10, chkAV22, chkAV66, chkAV132, chkAV200
    QCheckBox* chkSAR;

    // Page "繪圖"
    QWidget* Pl14A;

    // Page "查詢"
    QWidget* Pl15A;
    QComboBox* cmbStkType;
    QComboBox* cmbStk;
    QComboBox* cmbStkBgDate;
    QComboBox* cmbStkEndDate;
    RadioGroup* rdsDataType;
    QPushButton* Button4;
    QPushButton* Button6;  // "股票代號查詢"
    QLineEdit* txtDataDay;

    // Page "資訊"
    QWidget* Pl16A;
    std::array<QLabel*, 6> lbAv{};  // lbAv1 … lbAv6
    QLabel* lbSAR;

    // Pages whose tabs are hidden: "波段分析" and "買賣點".
    QWidget* tb18A;
    QWidget* Pl17B;
    RadioGroup* rdsType;
    QWidget* tb17A;
    QWidget* PlBS;

    QPushButton* Button7;  // "控制板關閉"
    QPushButton* Button5;  // "畫面清除"

    // Shows a page's tab and makes it the active page.
    void showPage(QWidget* page);
    // The page panels that keep the page height.
    std::array<QWidget*, 7> pagePanels() const { return {Pl11A, Pl12A, Pl13A, Pl14A, Pl15A, Pl16A, Pl17B}; }
    // The panels that can be dragged off the board and docked back.
    std::array<QWidget*, 8> dockablePanels() const { return {Pl11A, Pl12A, Pl13A, Pl14A, Pl15A, Pl16A, Pl17B, PlBS}; }

private:
    QWidget* addPage(const QString& objectName, const QString& caption, const QString& panelName);
};
