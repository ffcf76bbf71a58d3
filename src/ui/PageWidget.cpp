#include "ui/PageWidget.h"

PageWidget::PageWidget(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
}

void PageWidget::enter()
{
    onEnter();
    emit entered();
}
