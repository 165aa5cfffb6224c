#include "app/main/Application.h"

#include <QIcon>

#include "app/main/AppInfo.h"
#include "app/main/Guard.h"

TApplication::TApplication(int& Argc, char** Argv) : QApplication(Argc, Argv) {
  setApplicationName(AppTitle);
  setApplicationVersion(AppVersion);
  // Not setApplicationDisplayName: Qt would append it to every caption.
  QIcon Icon;
  for (int Size : {16, 32, 48}) Icon.addFile(QStringLiteral(":/images/orvalin%1.png").arg(Size));
  setWindowIcon(Icon);
}

bool TApplication::notify(QObject* Receiver, QEvent* Event) {
  try {
    return QApplication::notify(Receiver, Event);
  } catch (...) {
    ShowExceptionBox(CurrentExceptionMessage());
    return false;
  }
}
