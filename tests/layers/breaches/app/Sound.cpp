// The shell playing a sound through OpenAL.
#include <AL/al.h>
