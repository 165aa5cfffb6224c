#include "rules/Utcoolini.h"
