// Document commands of the main window: New, Open, Save source, Save
// transliteration, Exit and the question before an edited text is dropped.
#include "ufrmMain.h"

void TfrmMain::ANewExecute() {}
void TfrmMain::AOpenExecute() {}
void TfrmMain::ASaveExecute() {}
void TfrmMain::ASaveTranslitExecute() {}
void TfrmMain::AExitExecute() { close(); }
bool TfrmMain::QuerySaveSource() { return true; }

bool TfrmMain::FormClose() {
  if (!QuerySaveSource()) return false;
  ClearMethods();
  Methods.reset();
  return true;
}
