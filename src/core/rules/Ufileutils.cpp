#include "rules/Ufileutils.h"
