#include "common/shuffle.h"
