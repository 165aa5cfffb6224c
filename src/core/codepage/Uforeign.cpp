#include "codepage/Uforeign.h"
