#pragma once

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QString>
#include <memory>

class ControlBoard;
class QRubberBand;
class QWidget;

// The caption of the board page that takes a dropped panel; empty for any
// control without one.
QString dockDropCaption(const QString& controlName);

// Docking of the control board's page panels: a panel dragged off the board
// floats in a small tool window of its own, a panel dropped on the board goes
// back as the last page. Closing a floating window hides its panel; showing a
// hidden panel brings it back onto the board.
class PanelDocking : public QObject {
public:
    // The panels must still sit on their own pages.
    PanelDocking(ControlBoard& board, QWidget* window);
    ~PanelDocking() override;

    // Whether a drop at this screen point lands on the board: every panel is
    // accepted anywhere over it while it is shown.
    bool Panel1DockOver(const QPoint& globalPos) const;
    // Puts the panel on its own page, moved to the end under its drop caption,
    // shows it and makes the page active.
    void PageControl2DockDrop(QWidget* panel);
    // Takes the panel off the board (or moves its floating window) so that its
    // top-left corner lies at this screen point.
    void floatPanel(QWidget* panel, const QPoint& globalTopLeft);
    // What a panel code asks: a hidden panel is shown, back on the board when
    // its floating window was closed.
    void showPanel(QWidget* panel);

    static bool isFloating(const QWidget* panel);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void endDock(QWidget* panel);
    QWidget* ownPage(QWidget* panel) const;

    ControlBoard& board_;
    QWidget* window_;
    QHash<QWidget*, QWidget*> pages_;  // panel -> the page it was built on
    // The panel being dragged, where it was grabbed (relative to its corner),
    // where the press was, and whether the pointer has gone far enough to drag.
    QWidget* dragged_ = nullptr;
    QPoint grabOffset_;
    QPoint pressPos_;
    bool dragging_ = false;
    std::unique_ptr<QRubberBand> dockFrame_;
};
