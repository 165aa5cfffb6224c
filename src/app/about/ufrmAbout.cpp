#include "ufrmAbout.h"

TfrmAbout* frmAbout = nullptr;

TfrmAbout::TfrmAbout(QWidget* Parent) : QDialog(Parent) {}

int TfrmAbout::ShowModal(QWidget* /*Owner*/) { return exec(); }
