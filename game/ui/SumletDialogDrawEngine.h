#pragma once

#include "screenlib/UIDrawEngine.h"

// The draw engine of the game's dialog labels and containers, and the base of the dialog control
// engines: it draws like the framework's engine, so a dialog's look can change in one place.
class SumletDialogDrawEngine : public UIDrawEngine
{
};
