#include "ufrmMain.h"
// Filled in by the main window's owner.
