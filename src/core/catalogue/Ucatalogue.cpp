#include "catalogue/Ucatalogue.h"
