#pragma once

#include <QString>
#include <QWidget>

// A window of the program. As a child of the main window's frame it is activated
// by the frame when it becomes the active child; as a top-level window it follows
// its own activation. An open flag, when given, is set from the first activation
// until the window closes.
class Form : public QWidget {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);

    void setOpenFlag(bool* flag) { openFlag_ = flag; }
    bool* openFlag() const { return openFlag_; }
    // Sets the open flag and runs the window's activation handling.
    void activate();
    // Whether the command protocol delivers codes to this window.
    virtual bool handlesActivation() const { return false; }

signals:
    void closed();

protected:
    virtual void FormActivate() {}
    virtual void FormClose() {}
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    bool* openFlag_ = nullptr;
};
