#include "ui/UIPause.h"
