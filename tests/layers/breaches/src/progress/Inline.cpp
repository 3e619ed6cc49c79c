// Progress taking in its inline part.
#include "Up.inl"
