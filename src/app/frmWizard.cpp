#include "app/frmWizard.h"

frmWizard::frmWizard(QWidget *parent) : QDialog(parent) {}
