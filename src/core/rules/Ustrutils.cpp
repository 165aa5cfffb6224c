#include "rules/Ustrutils.h"
