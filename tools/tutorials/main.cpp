// tutorialgen DATA_DIR OUT_DIR SCRIPT...: plays each tutorial script through the game model and
// saves the game as OUT_DIR/Tutorials/<script name>.sumlet. DATA_DIR holds Game/tilesets.xml.

#include "game/model/Game.h"
#include "game/services/TutorialScript.h"

#include "utils/PhysFSStream.h"

#include <SDL.h>
#include <physfs.h>

#include <stdio.h>
#include <stdlib.h>

#include <string>

static std::string BaseName(const char *path)
{
	std::string name = path;
	size_t slash = name.find_last_of('/');
	if (slash != std::string::npos) {
		name = name.substr(slash + 1);
	}
	size_t dot = name.rfind('.');
	return dot == std::string::npos ? name : name.substr(0, dot);
}

int main(int argc, char *argv[])
{
	if (argc < 4) {
		fprintf(stderr, "Usage: %s DATA_DIR OUT_DIR SCRIPT...\n", argv[0]);
		return 1;
	}
	if (!PHYSFS_init(argv[0]) || !PHYSFS_setWriteDir(argv[2]) || !PHYSFS_mount(argv[1], "/", 1) ||
		!PHYSFS_mkdir("Tutorials")) {
		fprintf(stderr, "%s: file system: %s\n", argv[0], PHYSFS_getErrorByCode(PHYSFS_getLastErrorCode()));
		return 1;
	}
	// The same deals on every build, so only the scripts decide the games (their ids still come
	// from the clock).
	srand(1);

	int status = 0;
	for (int i = 3; i < argc && status == 0; ++i) {
		// SDL_LoadFile ends the text with a NUL, as the script reader wants.
		char *script = static_cast<char *>(SDL_LoadFile(argv[i], nullptr));
		if (!script) {
			fprintf(stderr, "%s: can't read %s\n", argv[0], argv[i]);
			status = 1;
			break;
		}
		Game game(GameKind::Tutorial);
		char error[512];
		std::string path = "Tutorials/" + BaseName(argv[i]) + ".sumlet";
		if (!PlayTutorialScript(game, script, error, sizeof(error))) {
			fprintf(stderr, "%s: %s\n", argv[i], error);
			status = 1;
		} else if (!game.SaveToFile(path.c_str())) {
			fprintf(stderr, "%s: can't save %s: %s\n", argv[0], path.c_str(), SDL_GetError());
			status = 1;
		}
		SDL_free(script);
	}
	PHYSFS_deinit();
	return status;
}
