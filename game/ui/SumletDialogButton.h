#pragma once

#include "game/ui/SumletDialogDrawEngine.h"

// The draw engine of dialog buttons, whose look comes from their nine-sliced state images.
class SumletDialogButton : public SumletDialogDrawEngine
{
};
