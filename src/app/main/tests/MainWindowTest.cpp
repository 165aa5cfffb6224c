// Layout, caption, keyboard and the command table of the main window.
#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWindow>

#include "app/main/Guard.h"
#include "app/main/tests/WindowTestSupport.h"

namespace {

TEST_F(WindowTest, LayoutInPixels) {
  ShowWith(LetterRules());
  EXPECT_EQ(Window->size(), QSize(442, 416));
  EXPECT_EQ(Window->minimumSize(), Window->maximumSize()); // fixed
  EXPECT_FALSE(Window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(Window->windowFlags() & Qt::WindowMinimizeButtonHint);
  const QRect Screen = Window->screen()->availableGeometry();
  EXPECT_LE((Window->frameGeometry().center() - Screen.center()).manhattanLength(), 2); // centred
  EXPECT_EQ(Window->toolbarMain->geometry(), QRect(0, 0, 442, 42));

  struct Placed {
    QWidget* Item;
    QRect Geometry;
  };
  const int Edge = 2; // the tool bar's edge around its items
  const Placed Items[] = {
      {Window->toolbtnNew, {Edge + 0, Edge, 39, 38}},
      {Window->toolbtnOpen, {Edge + 39, Edge, 39, 38}},
      {Window->toolbtnSave, {Edge + 78, Edge, 52, 38}},
      {Window->toolbtnSep1, {Edge + 130, Edge, 8, 38}},
      {Window->toolbtnStart, {Edge + 138, Edge, 39, 38}},
      {Window->toolbtnSep2, {Edge + 177, Edge, 8, 38}},
      {Window->toolbtnAbout, {Edge + 185, Edge, 39, 38}},
      {Window->toolbtnExit, {Edge + 224, Edge, 39, 38}},
      {Window->toolbtnSep3, {Edge + 263, Edge, 8, 38}},
      {Window->pnlMethods, {Edge + 271, Edge, 159, 38}},
  };
  for (const Placed& P : Items)
    EXPECT_EQ(P.Item->geometry(), P.Geometry) << P.Item->metaObject()->className();
  EXPECT_EQ(Window->cmbMethods->geometry(), QRect(8, 8, 145, 21));
  EXPECT_FALSE(Window->cmbMethods->isEditable());

  EXPECT_EQ(Window->splitterMain->sizes(), QList<int>({172, 172}));
  EXPECT_EQ(Window->splitterMain->handleWidth(), 3);
  EXPECT_EQ(Window->memoSource->geometry(), QRect(10, 10, 422, 152));
  EXPECT_EQ(Window->memoTranslit->geometry(), QRect(10, 10, 422, 152));
  EXPECT_EQ(Window->pnlProgress->height(), 27);
  EXPECT_EQ(Window->pnlProgress->geometry().bottom(), 415);
  EXPECT_EQ(Window->progressMain->geometry(), QRect(10, 0, 422, 17));
  EXPECT_EQ(Window->progressMain->minimum(), 0);
  EXPECT_EQ(Window->progressMain->maximum(), 100);
  EXPECT_EQ(Window->progressMain->value(), 0);
  for (QPlainTextEdit* Memo : {Window->memoSource, Window->memoTranslit}) {
    EXPECT_EQ(Memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    EXPECT_EQ(Memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_TRUE(Memo->toPlainText().isEmpty());
  }
}

TEST_F(WindowTest, SplitterKeepsEachPanelAtLeast55High) {
  ShowWith(LetterRules());
  Window->splitterMain->setSizes({344, 0});
  EXPECT_EQ(Window->splitterMain->sizes(), QList<int>({289, 55}));
  Window->splitterMain->setSizes({0, 344});
  EXPECT_EQ(Window->splitterMain->sizes(), QList<int>({55, 289}));
}

TEST_F(WindowTest, CaptionNamesTheSourceFile) {
  ShowWith(LetterRules());
  const struct {
    QString SourceFile, Caption;
  } Cases[] = {
      {"", "Orvalin"},
      {"/home/user/Texts/letter.txt", "Orvalin: letter.txt"},
      {"letter.txt", "Orvalin: letter.txt"},
      // Backslash and colon are ordinary characters of a name here.
      {"/data/C:\\Texts\\letter.txt", "Orvalin: C:\\Texts\\letter.txt"},
      {"/data/письмо [*].txt", "Orvalin: письмо [*].txt"},
  };
  for (const auto& Case : Cases) {
    Window->TranslitFiles.SourceFile = Case.SourceFile;
    Window->UpdateCaption();
    EXPECT_EQ(Window->windowHandle()->title(), Case.Caption); // as the title bar shows it
  }
}

TEST_F(WindowTest, CommandTable) {
  ShowWith(LetterRules());
  const struct {
    QAction* Command;
    QString Caption, Hint;
    QKeySequence Keys;
    QToolButton* Button;
  } Rows[] = {
      {Window->ANew, "Новый", "Создать новый файл для перевода", QKeySequence("Ctrl+N"),
       Window->toolbtnNew},
      {Window->AOpen, "Открыть", "Открыть файл для перевода", QKeySequence("Ctrl+O"),
       Window->toolbtnOpen},
      {Window->ASave, "Сохранить исходный текст", "Сохранить исходный текст", QKeySequence(),
       nullptr},
      {Window->ASaveTranslit, "Сохранить перевод", "Сохранить перевод", QKeySequence("Ctrl+S"),
       Window->toolbtnSave},
      {Window->AStart, "Начать", "Начать перевод", QKeySequence("F9"), Window->toolbtnStart},
      {Window->AAbout, "О программе", "О программе", QKeySequence("F1"), Window->toolbtnAbout},
      {Window->AExit, "Выход", "Выход из программы", QKeySequence("Ctrl+Q"), Window->toolbtnExit},
  };
  EXPECT_EQ(Window->actionsMain.size(), 7);
  for (const auto& Row : Rows) {
    EXPECT_EQ(Row.Command->text(), Row.Caption);
    EXPECT_EQ(Row.Command->toolTip(), Row.Hint);
    EXPECT_EQ(Row.Command->shortcut(), Row.Keys);
    EXPECT_EQ(Row.Command->shortcutContext(), Qt::WindowShortcut);
    EXPECT_FALSE(Row.Command->icon().isNull());
    if (Row.Button) {
      EXPECT_EQ(Row.Button->defaultAction(), Row.Command);
      EXPECT_EQ(Row.Button->toolButtonStyle(), Qt::ToolButtonIconOnly);
      EXPECT_EQ(Row.Button->iconSize(), QSize(32, 32));
    }
  }
  EXPECT_EQ(Window->toolbtnSave->popupMode(), QToolButton::MenuButtonPopup);
  ASSERT_EQ(Window->toolbtnSave->menu(), Window->popupSaves);
  EXPECT_EQ(Window->popupSaves->actions(),
            QList<QAction*>({Window->popupSaveTranslit, Window->popupSaveSource}));
  EXPECT_EQ(Window->popupSaves->defaultAction(), Window->popupSaveTranslit);
  EXPECT_TRUE(Window->popupSaveTranslit->font().bold());
  EXPECT_TRUE(Window->popupSaveTranslit->text().startsWith("Сохранить перевод\t"));
  EXPECT_EQ(Window->popupSaveSource->text(), "Сохранить исходный текст");
  EXPECT_TRUE(Window->popupSaveSource->icon().isNull());

  QSignalSpy Source(Window->ASave, &QAction::triggered);
  QSignalSpy Translit(Window->ASaveTranslit, &QAction::triggered);
  Window->TranslitFiles.SourceFile = Dir.filePath("source.txt");
  Window->TranslitFiles.TranslitFile = Dir.filePath("translit.txt");
  Window->popupSaveSource->trigger();
  Window->popupSaveTranslit->trigger();
  EXPECT_EQ(Source.count(), 1);
  EXPECT_EQ(Translit.count(), 1);
}

TEST_F(WindowTest, FocusStartsInSourceAndTabWalksTheBoxesThenTheList) {
  ShowWith(LetterRules());
  ActivateWindow();
  EXPECT_EQ(QApplication::focusWidget(), Window->memoSource);
  QTest::keyClick(Window->memoSource, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Window->memoTranslit);
  QTest::keyClick(Window->memoTranslit, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Window->cmbMethods);
  QTest::keyClick(Window->cmbMethods, Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), Window->memoSource);
  // Enter is a line break in the boxes.
  QTest::keyClicks(Window->memoSource, "a");
  QTest::keyClick(Window->memoSource, Qt::Key_Return);
  QTest::keyClicks(Window->memoSource, "b");
  EXPECT_EQ(Window->memoSource->toPlainText(), "a\nb");
}

TEST_F(WindowTest, ShortcutsWorkFromAnyControl) {
  ShowWith(LetterRules());
  ActivateWindow();
  Window->memoSource->setPlainText("мама");
  QTest::keyClick(Window->cmbMethods, Qt::Key_F9);
  EXPECT_EQ(Window->memoTranslit->toPlainText(), "mama");

  QSignalSpy Save(Window->ASaveTranslit, &QAction::triggered);
  QSignalSpy About(Window->AAbout, &QAction::triggered);
  Window->TranslitFiles.TranslitFile = Dir.filePath("translit.txt"); // saves without a dialog
  QTest::keyClick(Window->memoTranslit, Qt::Key_S, Qt::ControlModifier);
  QTest::keyClick(Window->memoSource, Qt::Key_F1); // no About window here: nothing opens
  EXPECT_EQ(Save.count(), 1);
  EXPECT_EQ(About.count(), 1);

  QTest::keyClick(Window->memoSource, Qt::Key_Q, Qt::ControlModifier);
  EXPECT_FALSE(Window->isVisible());
  EXPECT_FALSE(Window->Methods);
}

TEST_F(WindowTest, ExceptionInACommandGoesToTheBoxAndTheProgramGoesOn) {
  ShowWith(LetterRules());
  QStringList Shown;
  ExceptionBoxHook = [&](const QString& Message) { Shown << Message; };
  Window->PumpIntervalMs = 0;
  Window->OnPump = [] { throw std::runtime_error("Нет памяти"); };
  Window->memoSource->setPlainText(QString(200000, QChar(u'м')));
  Window->AStart->trigger();
  EXPECT_EQ(Shown, QStringList({"Нет памяти"}));
  EXPECT_TRUE(Window->isEnabled());
  EXPECT_FALSE(Window->Running());
}

// An object whose event handler throws, as a faulty window event would.
class TThrowingObject : public QObject {
public:
  bool event(QEvent*) override { throw std::runtime_error("event failed"); }
};

TEST(ApplicationTest, ExceptionEscapingAnEventGoesToTheBox) {
  QStringList Shown;
  ExceptionBoxHook = [&](const QString& Message) { Shown << Message; };
  TThrowingObject Object;
  QEvent Event(QEvent::User);
  EXPECT_FALSE(QCoreApplication::sendEvent(&Object, &Event));
  ExceptionBoxHook = nullptr;
  EXPECT_EQ(Shown, QStringList({"event failed"}));
}

} // namespace
