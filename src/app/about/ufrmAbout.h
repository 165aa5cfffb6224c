#pragma once
// The About window: product name and logo, credit line, disclaimer and
// three links. One instance for the whole run; closing only hides it.
#include <QDialog>

class TfrmAbout : public QDialog {
  Q_OBJECT
public:
  explicit TfrmAbout(QWidget* Parent = nullptr);
  // Shows the window modally: centred over Owner the first time (never at
  // negative coordinates), where it was left on later showings.
  int ShowModal(QWidget* Owner);
};

extern TfrmAbout* frmAbout;
