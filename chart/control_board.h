#pragma once

#include "chart/board_page.h"

#include <QScrollArea>
#include <QString>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class RadioGroup;

// The control board `Panel1` of an analysis window: a page control whose pages each
// hold one panel, and the buttons "控制板關閉" and "畫面清除" below it. The board is
// too narrow for a row of tabs, so the page control's own tab bar stays hidden and
// a button per shown tab, wrapped into as many rows as the width asks, chooses the
// page. The board
// builds a frame (a tab page with its named panel) for each of its own pages and for
// each page the subsystems registered for its window kind, in their order, and fills
// its own pages; the window wires the handlers and lets the subsystems fill theirs.
class ControlBoard : public QScrollArea {
    Q_OBJECT
public:
    explicit ControlBoard(BoardWindow window = BoardWindow::Analysis, QWidget* parent = nullptr);

    static constexpr int kBuiltWidth = 129;

    QTabWidget* PageControl2;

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

    QPushButton* Button7;  // "控制板關閉"
    QPushButton* Button5;  // "畫面清除"

    // One page of the board: the tab page, its panel and how the page is known.
    struct Frame {
        BoardPageRegistration registration;
        QWidget* page = nullptr;
        QWidget* panel = nullptr;
    };
    // Every page in tab order, the board's own and the subsystems'.
    const std::vector<Frame>& frames() const { return frames_; }
    // The panel and the page of a panel name; null for none.
    QWidget* panel(const QString& panelName) const;
    QWidget* page(const QString& panelName) const;
    // The page a panel belongs to, wherever it stands now; null for none.
    QWidget* pageOf(const QWidget* panel) const;
    // The panel a panel code shows; null for none.
    QWidget* panelOfCode(const QString& code) const;

    // Shows a page's tab and makes it the active page.
    void showPage(QWidget* page);
    // Shows or hides a page's tab; the active page moves off a hidden one.
    void setPageTabVisible(QWidget* page, bool visible);
    // The buttons that stand for the shown tabs, in tab order.
    const std::vector<QToolButton*>& pageTabButtons() const { return tabButtons_; }
    // Lays the tab buttons out again after pages were added, removed or moved.
    void refreshPageTabs();
    // What the board needs to show its tab buttons, every page and its buttons
    // whole, without scroll bars; never narrower than its built width.
    QSize neededSize() const;
    // The panels that can be dragged off the board and docked back: every page's.
    std::vector<QWidget*> dockablePanels() const;

    // The caption of the page that takes a dropped panel of this name; empty for
    // any control without one.
    static QString dropCaption(const QString& panelName);

signals:
    // A page was brought forward by code: the window brings the board into sight.
    void pageShown();

private:
    void addFrame(const BoardPageRegistration& registration);

    std::vector<Frame> frames_;
    QWidget* pageTabs_;
    std::vector<QToolButton*> tabButtons_;
};
