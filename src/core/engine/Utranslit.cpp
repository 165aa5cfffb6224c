#include "engine/Utranslit.h"
