#include "codepage/Ucp1251.h"
