// soundgen: synthesises every sound of the data archive as Sounds/<name>.wav.
// Usage: soundgen <output directory>

#include "tools/soundgen/Sounds.h"
#include "tools/soundgen/Wav.h"

#include <cstdio>
#include <filesystem>
#include <string>

int main(int argc, char *argv[])
{
	if (argc != 2) {
		std::fprintf(stderr, "Usage: %s <output directory>\n", argv[0]);
		return 1;
	}
	const std::string out = std::string(argv[1]) + "/Sounds";
	std::error_code error;
	std::filesystem::create_directories(out, error);
	if (error) {
		std::fprintf(stderr, "soundgen: couldn't create %s: %s\n", out.c_str(), error.message().c_str());
		return 1;
	}
	for (const Recipe &recipe : Recipes()) {
		if (!SaveWav(recipe.make(), (out + "/" + recipe.name + ".wav").c_str())) {
			return 1;
		}
	}
	return 0;
}
