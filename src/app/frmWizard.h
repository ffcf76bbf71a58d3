#pragma once

#include <QDialog>

// Placeholder window until the wizard shell lands.
class frmWizard : public QDialog
{
    Q_OBJECT
public:
    explicit frmWizard(QWidget *parent = nullptr);
};
