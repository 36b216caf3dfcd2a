#pragma once

#include "tools/soundgen/Synth.h"

#include <functional>
#include <string>
#include <vector>

// One sound of the game: its name (the file is Sounds/<name>.wav; data/Sounds/sounds.xml gives it
// its number) and how it is made. README.md describes each in words.
struct Recipe
{
	std::string name;
	std::function<Sound()> make;
};

// Every sound, in the order of their numbers.
const std::vector<Recipe> &Recipes();
