#include "ui/UIGameContinue.h"
