#include "rules/Uconvert.h"
