#include "platform/form.h"

#include <QCloseEvent>
#include <QEvent>

Form::Form(QWidget* parent) : QWidget(parent) {}

void Form::activate()
{
    if (openFlag_) *openFlag_ = true;
    FormActivate();
}

void Form::changeEvent(QEvent* event)
{
    // Inside the frame the frame decides when the child is activated.
    if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow()) activate();
    QWidget::changeEvent(event);
}

void Form::closeEvent(QCloseEvent* event)
{
    FormClose();
    if (openFlag_) *openFlag_ = false;
    emit closed();
    QWidget::closeEvent(event);
}
