// A header put directly in src/, beside the layers, where every layer found it while src/ was
// the game's include root.
#pragma once
