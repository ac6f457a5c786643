#pragma once

#include "state/window_records.h"

#include <QHash>
#include <QMainWindow>
#include <QSize>
#include <functional>
#include <optional>

class Form;
class QMdiArea;
class QMdiSubWindow;
class QMenu;

// The main window: a frame of child windows whose menu leads to every other window.
class Tfrm000 : public QMainWindow {
    Q_OBJECT
public:
    using OpenFlag = bool tToolWindowOpenFlag::*;
    using Maker = std::function<Form*()>;

    Tfrm000();
    ~Tfrm000() override;

    // The menu item or submenu named by its item name (`N13`, `K2`, `mnKMarkOpen`).
    QAction* item(const QString& name) const;
    QMenu* submenu(const QString& name) const;
    QMdiArea* mdiArea() const { return mdi_; }

    // Wires a menu item to a window that is created new at every click.
    void setNewWindow(const QString& itemName, Maker make, QSize size = {});
    // Wires a menu item to a single-instance window guarded by its open flag.
    void setSingleWindow(const QString& itemName, Maker make, OpenFlag flag, QSize size = {});
    // Places a form in the frame as a child window that frees itself when closed.
    QMdiSubWindow* addChild(Form* form, QSize size = {});
    // Moves a child window, or a top-level window of the program, fully inside the
    // frame's client area, making it smaller where it does not fit.
    void keepInside(QWidget* window) const;
    // Shows a top-level window of the program over the frame's client area, below
    // the menu bar: the first time at the area's top corner given, before it shows
    // so that a window manager opens it there; afterwards where the user left it,
    // inside the area.
    void showOverFrame(QWidget* window, Qt::Corner corner = Qt::TopLeftCorner) const;
    // "並排": the child windows side by side in a grid over the client area.
    // "重疊": the child windows stacked, each one title bar lower and to the
    // right of the one behind it, the front one reaching the client area's
    // bottom-right corner.
    void tileChildren();
    void cascadeChildren();
    // Makes "分析畫面" the menu that lists the child windows.
    void useAnalysisWindowMenu();
    // Shows the items that the menu keeps hidden; they then work as every other item.
    void showHiddenItems();

    // The command protocol's delivery: runs the activation handling of the active
    // child, or of every child in turn.
    void deliverToActive();
    void deliverToAll();

    // The main window's activation handling (layout sizes by screen width).
    void FormActivate();
    // The layout sizes come from the main window's activation; a frame that was never
    // activated (a desktop without a window manager) would lay the charts out at zero.
    void ensureLayoutSizes();
    // Leaves a code in the mailbox's slot and delivers it to the active child, or to every child.
    void sendCommand(QString tCommandMailbox::*slot, const QString& code, bool toAll);

    std::function<int()> screenWidth;
    // Milliseconds on a steady clock, which tells a box's reactivation from the user's.
    std::function<qint64()> clockMs;

protected:
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenu();
    bool hasChild() const;
    void childActivated(QMdiSubWindow* window);
    void fillWindowMenu();
    // The shown, not minimised child windows from the back to the front.
    QList<QMdiSubWindow*> arrangedChildren() const;
    QRect arrangeArea() const;

    QMdiArea* mdi_;
    QHash<QString, QAction*> items_;
    QHash<QString, QMenu*> menus_;
    QMdiSubWindow* lastActiveChild_ = nullptr;
    bool windowMenuSet_ = false;
    bool warning_ = false;
    std::optional<qint64> warnedAt_;
};

extern Tfrm000* frm000;
