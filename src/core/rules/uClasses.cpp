#include "rules/uClasses.h"
